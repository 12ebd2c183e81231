#pragma once

#include "engine/actions/Action.h"
#include "zb/IntrusivePtr.h"

#include <string>

// Both actions change nothing on a node that shows no text.

// Counts from the number that a label shows to another. Whole numbers are written as the player's language groups
// their thousands.
class ActionText final : public engine::Cloneable<ActionText, engine::IntervalAction> {
public:
    ENGINE_CREATE(ActionText)

    bool init(float duration, double to, bool wholeNumbers = true, std::string prefix = {}, std::string suffix = {});

    void start(engine::Node* target) override;
    void update(float progress) override;
    // Counts back to where the last run started.
    IntrusivePtr<Action> reverse() const override;

private:
    double _from = 0;
    double _to = 0;
    bool _wholeNumbers = true;
    std::string _prefix;
    std::string _suffix;
};

// Types a text out on a label, taking the delay for each byte but showing only whole characters. Stopping it shows
// all of the text.
class TypeAction final : public engine::Cloneable<TypeAction, engine::IntervalAction> {
public:
    ENGINE_CREATE(TypeAction)

    bool init(std::string text, float delay);

    void start(engine::Node* target) override;
    void update(float progress) override;
    void stop() override;
    bool isDone() const override { return _isStopped || IntervalAction::isDone(); }

private:
    void showCharacters(std::size_t count);

    std::string _text;
    std::size_t _characters = 0;
    bool _isStopped = false;
};
