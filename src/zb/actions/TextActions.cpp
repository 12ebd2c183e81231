#include "zb/actions/TextActions.h"

#include "engine/base/Numbers.h"
#include "engine/text/Utf8.h"
#include "zb/text/Conversions.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

engine::TextInterface* textOf(engine::Node* node) {
    return dynamic_cast<engine::TextInterface*>(node);
}

} // namespace

bool ActionText::init(float duration, double to, bool wholeNumbers, std::string prefix, std::string suffix) {
    setDuration(duration);
    _to = to;
    _wholeNumbers = wholeNumbers;
    _prefix = std::move(prefix);
    _suffix = std::move(suffix);
    return true;
}

void ActionText::start(engine::Node* target) {
    IntervalAction::start(target);
    if (const engine::TextInterface* label = textOf(target)) {
        // Its own prefix, left by an earlier count, must not make the number read as 0.
        std::string_view shown = label->getString();
        if (shown.starts_with(_prefix)) {
            shown.remove_prefix(_prefix.size());
        }
        // A whole number was written with the language's group separators, which would end a plain reading at them.
        _from = _wholeNumbers ? static_cast<double>(Language::shared().readNumber(shown)) : engine::parseFloat(shown);
    }
}

void ActionText::update(float progress) {
    if (engine::TextInterface* label = textOf(getTarget())) {
        const double value = std::lerp(_from, _to, static_cast<double>(progress));
        const std::string number = _wholeNumbers ? Language::shared().number(static_cast<long long>(value))
                                                 : floatToStr(static_cast<float>(value));
        label->setString(_prefix + number + _suffix);
    }
}

IntrusivePtr<engine::Action> ActionText::reverse() const {
    return create(getDuration(), _from, _wholeNumbers, _prefix, _suffix);
}

// Timed by characters, not bytes, so that a line in Cyrillic types as fast as one in Latin letters.
bool TypeAction::init(std::string text, float delay) {
    _text = std::move(text);
    _characters = engine::utf8::decode(_text).size();
    setDuration(static_cast<float>(_characters) * delay);
    return true;
}

void TypeAction::start(engine::Node* target) {
    IntervalAction::start(target);
    _isStopped = false;
    // At once, or the label's last text would show for one more frame.
    showCharacters(0);
}

void TypeAction::update(float progress) {
    showCharacters(static_cast<std::size_t>(std::max(progress, 0.f) * static_cast<float>(_characters)));
}

void TypeAction::stop() {
    showCharacters(_characters);
    _isStopped = true;
    IntervalAction::stop();
}

void TypeAction::showCharacters(std::size_t count) {
    const std::string shown(engine::utf8::firstCharacters(_text, count));
    // The beginning of a sentence may happen to be a string key.
    if (auto* localised = dynamic_cast<Text*>(getTarget()); localised && count < _characters) {
        localised->setVerbatim(shown);
    } else if (engine::TextInterface* label = textOf(getTarget())) {
        label->setString(shown);
    }
}
