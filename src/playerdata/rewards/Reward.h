#pragma once

#include "engine/base/Ref.h"
#include "zb/IntrusivePtr.h"

#include <pugixml.hpp>

// Something that a level, a quest or a tournament gives, as a data file describes it. Whatever is left to chance is
// drawn when it is loaded, and again only by checkGenerate().
class Reward : public engine::Ref {
public:
    enum class Type { Score = 0, Card = 1 };

    // The element's "type" names the class: "rewardscore" or "rewardcard". Null for any other.
    static IntrusivePtr<Reward> loadReward(pugi::xml_node element);

    virtual Type type() const = 0;
    // Gives it to the player.
    virtual void obtain() const = 0;
    virtual void load(pugi::xml_node element) = 0;
    // Draws anew whatever the data leaves to chance.
    virtual void checkGenerate() = 0;
    // The same reward, as it was drawn, to keep once this one draws anew.
    virtual IntrusivePtr<Reward> clone() const = 0;
};
