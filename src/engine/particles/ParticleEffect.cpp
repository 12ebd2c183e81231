/*
 * Turns a property list into a ParticleEffect and keeps what it loaded by path, so that later
 * requests share it. On a miss, load calls readEffect, which looks up the key of each entry in
 * kFields and hands the text to the parse overload that suits the member's type. One unknown key
 * or unreadable value rejects the whole file, while absent keys keep the defaults of the struct.
 */
#include "engine/particles/ParticleEffect.h"

#include "engine/base/Immortal.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Plist.h"
#include "engine/base/StringMap.h"

#include <algorithm>

namespace engine {
namespace {

using Effect = ParticleEffect;

struct LoadedEffects {
    StringMap<std::shared_ptr<const Effect>> byPath;
};

std::vector<std::string_view> wordsOf(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    std::vector<std::string_view> words;
    for (std::size_t start = 0; (start = text.find_first_not_of(kSpace, start)) != std::string_view::npos;) {
        // At the last word find_first_of gives npos; the huge length that results is cut by substr
        // to what is left.
        words.push_back(text.substr(start, text.find_first_of(kSpace, start) - start));
        start += words.back().size();
    }
    return words;
}

bool parse(std::string_view text, std::string& value) {
    value = text;
    return true;
}

bool parse(std::string_view text, bool& value) {
    value = text == "true";
    return value || text == "false";
}

bool parse(std::string_view text, float& value) {
    const std::optional<float> number = consumeFloat(text);
    value = number.value_or(0);
    // Only blanks may be left after the number, so "3 4" is refused as a single value.
    return number && wordsOf(text).empty();
}

// A number of particles.
bool parse(std::string_view text, int& value) {
    float number = 0;
    if (!parse(text, number) || number < 0 || number > Effect::kMaxParticles) {
        return false;
    }
    // A fraction is accepted and cut off: "2.9" gives 2.
    value = static_cast<int>(number);
    return true;
}

// RRGGBB or RRGGBBAA.
bool parse(std::string_view text, Color4B& value) {
    const std::optional<Color4B> color = parseHexColor(text);
    value = color.value_or(value);
    return color.has_value();
}

template <typename T>
bool parse(std::string_view text, std::vector<T>& values) {
    values.clear();
    for (const std::string_view word : wordsOf(text)) {
        if (!parse(word, values.emplace_back())) {
            return false;
        }
    }
    // Blank text fails. The Range overload relies on this for front() and back(), and it keeps a
    // file from emptying the sizes or colors.
    return !values.empty();
}

bool parse(std::string_view text, Vec2& value) {
    std::vector<float> numbers;
    if (!parse(text, numbers) || numbers.size() != 2) {
        return false;
    }
    value = {numbers[0], numbers[1]};
    return true;
}

bool parse(std::string_view text, Effect::Range& value) {
    std::vector<float> numbers;
    if (!parse(text, numbers) || numbers.size() > 2) {
        return false;
    }
    // A single number serves as both ends, and two may come in either order: "5" gives 5 to 5, "90
    // 10" gives 10 to 90.
    value = {std::min(numbers.front(), numbers.back()), std::max(numbers.front(), numbers.back())};
    return true;
}

// Gives the parser of each member the same signature, so that one table can point to all of them
// whatever the members' types.
template <auto Member>
bool parseInto(std::string_view text, Effect& effect) {
    return parse(text, effect.*Member);
}

struct Field {
    std::string_view key;
    bool (*read)(std::string_view text, Effect& effect);
};

constexpr Field kFields[] = {
    {"image", parseInto<&Effect::image>},
    {"additive", parseInto<&Effect::additive>},
    {"count", parseInto<&Effect::count>},
    {"burst", parseInto<&Effect::burst>},
    {"rate", parseInto<&Effect::rate>},
    {"duration", parseInto<&Effect::duration>},
    {"area", parseInto<&Effect::area>},
    {"life", parseInto<&Effect::life>},
    {"angle", parseInto<&Effect::angle>},
    {"speed", parseInto<&Effect::speed>},
    {"gravity", parseInto<&Effect::gravity>},
    {"drag", parseInto<&Effect::drag>},
    {"rotation", parseInto<&Effect::rotation>},
    {"spin", parseInto<&Effect::spin>},
    {"alignToMotion", parseInto<&Effect::alignToMotion>},
    {"scale", parseInto<&Effect::scale>},
    {"sizes", parseInto<&Effect::sizes>},
    {"colors", parseInto<&Effect::colors>},
};

std::shared_ptr<const Effect> readEffect(const std::string& path) {
    const std::optional<PlistValue> plist = readPlist(path);
    if (!plist) {
        return nullptr;
    }
    auto effect = std::make_shared<Effect>();
    for (const PlistValue& entry : plist->items) {
        const Field* field = std::ranges::find(kFields, entry.key, &Field::key);
        if (field == std::end(kFields) || !field->read(entry.text, *effect)) {
            log("{}: a particle effect cannot have {} = \"{}\"", path, entry.key, entry.text);
            return nullptr;
        }
    }
    // Drawing divides the age by the life, and emitting may divide by the mean life, so zero is
    // refused. Testing the smaller end is enough, as reading has put the two in order.
    if (effect->life.min <= 0) {
        log("{}: particles must live for some time", path);
        return nullptr;
    }
    return effect;
}

} // namespace

std::shared_ptr<const ParticleEffect> ParticleEffect::load(const std::string& plistPath) {
    // A reference into the map, so assigning to it fills the cache. After a failure the entry
    // stays null, and the next request reads the file again.
    std::shared_ptr<const Effect>& effect = immortal<LoadedEffects>().byPath[plistPath];
    if (!effect) {
        effect = readEffect(plistPath);
    }
    return effect;
}

} // namespace engine
