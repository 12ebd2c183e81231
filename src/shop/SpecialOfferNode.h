#pragma once

#include "engine/base/Clock.h"
#include "engine/base/WeakPtr.h"
#include "shop/SpecialOfferContainer.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine {
class Ref;
}

// The clock of the special offers. Offers run in windows of 24 hours; while one runs every group of the offers list
// shows one offer, and when it ends the next window starts and every group moves on. The window's start is saved, so
// it runs on while the game is closed. The screens that show offers forward their frames to update(), which counts
// one whole second per call at most.
//
// Offers show only while the setting "useSpecialOffer" is on, the save's "unlock_special_offer" is (by default), the
// player has passed "specialOfferLevel" levels, and the window has time left. Until then the clock stands still.
class SpecialOfferNode final {
public:
    using TickCallback = std::function<void()>;
    using StateCallback = std::function<void(bool active)>;

    static constexpr int kWindowSeconds = engine::kSecondsPerDay;

    static SpecialOfferNode* instance();

    bool isAvailable() const;
    bool isActive() const;
    bool isUnlocked() const;
    // Null while no offer shows, or for an unknown group. Valid until the next window starts.
    const SpecialOfferContainer* getSpecialOffer(const std::string& group) const;
    SpecialOfferContainer* getSpecialOffer(const std::string& group);
    // "HH:MM:SS" or "HH:MM"; the hours go past 24.
    std::string getTimeRemainT(bool withSeconds) const;
    std::int64_t getRemaining() const { return _remaining; }

    // A screen that shows the clock: its callbacks replace those of any other, and are called only while the owner
    // lives and until it leaves. The state callback hears at once whether offers show.
    void onEnter(const engine::Ref* owner, TickCallback tick, StateCallback state);
    void onExit(const engine::Ref* owner);
    void update(float dt);

    void activate(bool newWindow);
    void deactivate();
    void save();
    void load();
    // Ends the window after a purchase: the next counted second starts another.
    void reset();

private:
    SpecialOfferNode();

    bool isOwnerAlive() const;
    void notifyState(bool active);

    std::map<std::string, SpecialOfferContainer, std::less<>> _groups;
    engine::WeakPtr<const engine::Ref> _owner;
    TickCallback _onTick;
    StateCallback _onState;
    std::int64_t _startTime = 0;
    std::int64_t _endTime = 0;
    std::int64_t _remaining = 0;
    bool _unlocked = true;
    float _accumulator = 0;
};
