/*
 * Turns texts such as "Sequence[MoveTo[1,100x200],Hide[]]" into engine actions. A text is looked
 * up in a cache, which keeps its split form and, when every build would come out the same, the
 * built action too. Otherwise the expression finds the builder for its name, and the builder reads
 * the arguments back from the expression, which builds inner actions the same way. Whether a
 * result may be reused is noted while the arguments are read and passed up from inner expressions
 * to outer ones. load_action() hands out clones, so the cached action itself stays unused.
 */
#include "engine/actions/Actions.h"
#include "engine/base/Diagnostics.h"
#include "engine/base/Immortal.h"
#include "engine/base/StringMap.h"
#include "engine/render/SpriteFrame.h"
#include "zb/actions/FrameAnimations.h"
#include "zb/actions/NodeActions.h"
#include "zb/actions/TextActions.h"
#include "zb/text/Conversions.h"
#include "zb/xml/LoaderInternals.h"
#include "zb/xml/XmlLoader.h"

#include <array>

namespace xmlLoader {
namespace {

using engine::make;
using ActionPtr = IntrusivePtr<engine::Action>;
using FinitePtr = IntrusivePtr<engine::FiniteAction>;

// One "Name[argument,argument]", from which any number of actions can be built.
class Expression final {
public:
    // Without a '[' the name stays empty and no builder matches, so even an action without
    // arguments needs its brackets: "Hide[]".
    explicit Expression(std::string_view text);

    // Can be called repeatedly; each call reads the arguments anew and so draws new random
    // numbers.
    ActionPtr build();
    // False when the last action built holds a random number, or lacks a part that may turn up later.
    bool isRepeatable() const { return _isRepeatable; }

    // The arguments, for the builders. One that is missing reads as the empty text.
    std::string text(std::size_t index) const { return index < _arguments.size() ? _arguments[index] : ""; }
    int integer(std::size_t index) const { return strToInt(text(index)); }
    std::uint8_t byte(std::size_t index) const { return static_cast<std::uint8_t>(integer(index)); }
    float number(std::size_t index);
    engine::Vec2 point(std::size_t index) { return {number(index), number(index + 1)}; }
    FinitePtr action(std::size_t index);
    engine::FiniteActions actions();
    engine::Animation::Frames frames(std::size_t index);

private:
    void splitArguments(std::string_view text);

    std::string _text;
    std::string _name;
    std::vector<std::string> _arguments;
    std::vector<Expression> _inner;    // the arguments that have been read as actions, by index
    engine::Animation::Frames _frames; // once all have been found
    bool _isRepeatable = true;
};

using Builder = ActionPtr (*)(Expression&);

// An action made of `sizeof...(kIndex)` numbers.
template <class T, std::size_t... kIndex>
ActionPtr fromNumbers(Expression& e) {
    // An array, because random ranges must be drawn in a fixed order.
    [[maybe_unused]] const std::array<float, sizeof...(kIndex)> numbers{e.number(kIndex)...};
    return make<T>(numbers[kIndex]...);
}

// An action round an inner one, with numbers after that.
template <class T, std::size_t... kIndex>
ActionPtr wrapper(Expression& e) {
    // Argument 0 is the inner action, so the numbers start at argument 1: in
    // "EaseIn[MoveBy[1,5x0],2]" the index 0 reads the 2.
    const FinitePtr inner = e.action(0);
    [[maybe_unused]] const std::array<float, sizeof...(kIndex)> numbers{e.number(kIndex + 1)...};
    return inner ? make<T>(inner, numbers[kIndex]...) : nullptr;
}

// A part that cannot be built is left out and the others still run; only a group with no part left
// gives null.
template <class T>
ActionPtr group(Expression& e) {
    const engine::FiniteActions parts = e.actions();
    return parts.empty() ? nullptr : make<T>(parts);
}

template <class T>
ActionPtr move(Expression& e) {
    // Read before the call, because C++ does not fix the order in which function arguments are
    // evaluated, and each number may be a random draw.
    const float duration = e.number(0);
    return make<T>(duration, e.point(1));
}

template <class T>
ActionPtr jump(Expression& e) {
    const float duration = e.number(0);
    const engine::Vec2 point = e.point(1);
    // The point takes arguments 1 and 2, so "JumpBy[1,100x0,50,2]" has its 50 at index 3 and its 2
    // at index 4.
    return make<T>(duration, point, e.number(3), e.integer(4));
}

ActionPtr blink(Expression& e) {
    return make<engine::Blink>(e.number(0), e.integer(1));
}

ActionPtr fadeTo(Expression& e) {
    return make<engine::FadeTo>(e.number(0), e.byte(1));
}

ActionPtr tintTo(Expression& e) {
    return make<engine::TintTo>(e.number(0), engine::Color3B{e.byte(1), e.byte(2), e.byte(3)});
}

ActionPtr tintBy(Expression& e) {
    const auto delta = [&](std::size_t index) { return static_cast<std::int16_t>(e.integer(index)); };
    return make<engine::TintBy>(e.number(0), delta(1), delta(2), delta(3));
}

ActionPtr repeat(Expression& e) {
    const FinitePtr inner = e.action(0);
    return inner ? make<engine::Repeat>(inner, e.integer(1)) : nullptr;
}

ActionPtr animate(Expression& e) {
    const engine::Animation::Frames frames = e.frames(1);
    if (frames.empty()) {
        return nullptr;
    }
    // The number is the time of the whole animation: 0.5 over 5 frames gives each 0.1. Frames that
    // were not found do not count, so the others show longer.
    return make<engine::Animate>(make<engine::Animation>(frames, e.number(0) / static_cast<float>(frames.size())));
}

ActionPtr count(Expression& e) {
    const float duration = e.number(0);
    return ActionText::create(duration, e.number(1), true, e.text(2), e.text(3));
}

ActionPtr gameCamera(Expression& e) {
    const float duration = e.number(0);
    const float scale = e.number(1);
    return ActionGameCamera::create(duration, scale, e.point(2));
}

template <class T>
ActionPtr fromTwoTexts(Expression& e) {
    return T::create(e.text(0), e.text(1));
}

const engine::StringMap<Builder>& builders() {
    // The numbers after a type are the argument positions to read, which wrapper() counts from
    // behind the inner action.
    static const engine::StringMap<Builder> table = {
        {"Sequence", group<engine::Sequence>},
        {"Spawn", group<engine::Spawn>},
        {"Repeat", repeat},
        {"RepeatForever", wrapper<engine::RepeatForever>},
        {"DelayTime", fromNumbers<engine::DelayTime, 0>},

        {"MoveTo", move<engine::MoveTo>},
        {"MoveBy", move<engine::MoveBy>},
        {"JumpTo", jump<engine::JumpTo>},
        {"JumpBy", jump<engine::JumpBy>},
        {"ScaleTo", fromNumbers<engine::ScaleTo, 0, 1, 2>},
        {"ScaleBy", fromNumbers<engine::ScaleBy, 0, 1, 2>},
        {"SkewTo", fromNumbers<engine::SkewTo, 0, 1, 2>},
        {"SkewBy", fromNumbers<engine::SkewBy, 0, 1, 2>},
        {"RotateTo", fromNumbers<engine::RotateTo, 0, 1>},
        {"RotateBy", fromNumbers<engine::RotateBy, 0, 1>},

        {"FadeIn", fromNumbers<engine::FadeIn, 0>},
        {"FadeOut", fromNumbers<engine::FadeOut, 0>},
        {"FadeTo", fadeTo},
        {"TintTo", tintTo},
        {"TintBy", tintBy},
        {"Blink", blink},
        {"Show", fromNumbers<engine::Show>},
        {"Hide", fromNumbers<engine::Hide>},
        {"RemoveSelf", fromNumbers<engine::RemoveSelf>},

        {"EaseIn", wrapper<engine::EaseIn, 0>},
        {"EaseOut", wrapper<engine::EaseOut, 0>},
        {"EaseInOut", wrapper<engine::EaseInOut, 0>},
        {"BounceIn", wrapper<engine::EaseBounceIn>},
        {"BounceOut", wrapper<engine::EaseBounceOut>},
        {"BounceInOut", wrapper<engine::EaseBounceInOut>},
        {"BackIn", wrapper<engine::EaseBackIn>},
        {"BackOut", wrapper<engine::EaseBackOut>},
        {"BackInOut", wrapper<engine::EaseBackInOut>},
        {"SineIn", wrapper<engine::EaseSineIn>},
        {"SineOut", wrapper<engine::EaseSineOut>},
        {"SineInOut", wrapper<engine::EaseSineInOut>},
        {"Bezier", wrapper<engine::EaseBezier, 0, 1, 2, 3>},

        {"Animate", animate},
        {"Text", count},
        {"ProgressTo", fromNumbers<engine::ProgressTo, 0, 1>},
        {"ProgressFromTo", fromNumbers<engine::ProgressFromTo, 0, 1, 2>},
        {"SetProperty", fromTwoTexts<ActionSetProperty>},
        {"SpineAnimate", fromTwoTexts<ActionSpineAnimate>},
        {"GameCamera", gameCamera},
    };
    return table;
}

Expression::Expression(std::string_view text) : _text(text) {
    if (const std::size_t open = text.find('['); open != std::string_view::npos) {
        _name = text.substr(0, open);
        splitArguments(text.substr(open + 1));
    }
}

void Expression::splitArguments(std::string_view text) {
    _arguments.emplace_back();
    int depth = 0;
    char previous = 0;
    for (const char c : text) {
        // The opening bracket is already gone, so the depth is 0 among this expression's own
        // arguments. Its closing bracket makes it -1, and whatever follows is ignored. In
        // "MoveTo[1,100x200],Hide[]" only the second comma divides; the inner texts stay whole for
        // expressions of their own.
        depth += (c == '[') - (c == ']');
        if (depth < 0) {
            return;
        }
        // "100x200" is two numbers.
        if (depth == 0 && (c == ',' || (c == 'x' && previous >= '0' && previous <= '9'))) {
            _arguments.emplace_back();
        } else {
            _arguments.back() += c;
        }
        previous = c;
    }
}

ActionPtr Expression::build() {
    // Reading the arguments can clear the flag. It starts anew with each build, so a text whose
    // frames were missing becomes reusable once all are found.
    _isRepeatable = true;
    if (const auto builder = builders().find(_name); builder != builders().end()) {
        return builder->second(*this);
    }
    // An empty text is an argument left empty, as in "Sequence[]", and is not reported.
    if (!_text.empty()) {
        engine::reportMissing(engine::Missing::Action, _text);
    }
    return nullptr;
}

float Expression::number(std::size_t index) {
    const std::string argument = text(index);
    // Once false, the flag stays false for this build, so a single random number keeps the whole
    // action from being reused.
    _isRepeatable = _isRepeatable && !isRandomRange(argument);
    return strToFloat(argument);
}

FinitePtr Expression::action(std::size_t index) {
    // Inner texts are split on first use and kept for later builds. The vector grows before the
    // reference into it is taken, because growing may move its elements.
    while (_inner.size() <= index) {
        _inner.emplace_back(text(_inner.size()));
    }
    Expression& inner = _inner[index];
    const ActionPtr built = inner.build();
    _isRepeatable = _isRepeatable && inner.isRepeatable();
    FinitePtr finite = engine::dynamicCast<engine::FiniteAction>(built);
    if (built && !finite) {
        engine::reportMissing(engine::Missing::Action, inner._text + " (has no end, inside " + _name + ")");
    }
    return finite;
}

engine::FiniteActions Expression::actions() {
    engine::FiniteActions parts;
    for (std::size_t i = 0; i < _arguments.size(); ++i) {
        if (FinitePtr part = action(i)) {
            parts.push_back(std::move(part));
        }
    }
    return parts;
}

engine::Animation::Frames Expression::frames(std::size_t index) {
    // One list serves the expression whatever the index, so a builder can read only one of its
    // arguments as frames.
    if (!_frames.empty()) {
        return _frames;
    }
    const std::vector<std::string> names = parseFrameNames(text(index));
    if (names.empty()) {
        engine::reportMissing(engine::Missing::Action, _text);
    }
    engine::Animation::Frames found;
    for (const std::string& name : names) {
        if (engine::SpriteFrame* frame = engine::spriteFrames().find(name)) {
            found.push_back(frame);
        } else {
            engine::reportMissing(engine::Missing::SpriteFrame, name);
        }
    }
    // An incomplete list is used now but not kept, so the next build looks the names up again,
    // when the missing frames may be there.
    if (found.size() == names.size()) {
        _frames = found;
    } else {
        _isRepeatable = false;
    }
    return found;
}

std::string withoutWhiteSpace(std::string_view text) {
    std::string result(text);
    std::erase_if(result, [](char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; });
    return result;
}

struct ParsedText {
    Expression expression;
    ActionPtr prototype = nullptr; // null when each use must build its own
};

engine::StringMap<ParsedText>& getParsedTexts() {
    return engine::immortal<engine::StringMap<ParsedText>>();
}

// `key` is the text as written, or its expansion when it holds macros.
ActionPtr buildOrReuse(std::string_view key) {
    // Macros can put ever new numbers into a text.
    constexpr std::size_t kMaxCachedTexts = 8192;
    auto& cache = getParsedTexts();
    auto entry = cache.find(key);
    if (entry == cache.end()) {
        // The whole cache goes at once, and before the new entry is added, so that this entry
        // survives.
        if (cache.size() == kMaxCachedTexts) {
            cache.clear();
        }
        entry = cache.emplace(key, ParsedText{Expression(withoutWhiteSpace(key))}).first;
    }
    auto& [expression, prototype] = entry->second;
    if (prototype) {
        return prototype;
    }
    ActionPtr action = expression.build();
    // A null action is stored as null, which reads as nothing stored, so a text that could not be
    // built is tried again at its next use.
    if (expression.isRepeatable()) {
        prototype = action;
    }
    return action;
}

} // namespace

// The frame lists kept in the expressions go too, so the next use of a text looks its sprite
// frames up afresh.
void flushActionCache() {
    getParsedTexts().clear();
}

// The result may be shared with other users of the same text, so clone it before running it.
ActionPtr detail::loadActionPrototype(std::string_view text) {
    if (text.find('#') == std::string_view::npos) {
        return buildOrReuse(text);
    }
    // Macros are expanded before the lookup, so a macro whose value has changed leads to another
    // entry and not to the old action.
    return buildOrReuse(macros::parse(withoutWhiteSpace(text)));
}

ActionPtr load_action(std::string_view text) {
    const ActionPtr prototype = detail::loadActionPrototype(text);
    return prototype ? prototype->clone() : nullptr;
}

} // namespace xmlLoader
