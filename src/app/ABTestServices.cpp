/*
 * Stores the chosen variants in two forms: plain texts by test name, and health rates by level.
 * For rates the text is kept as well, for reporting, while getRate looks only at the level map
 * that setRate fills.
 */
#include "app/ABTestServices.h"

#include "zb/text/Strings.h"

namespace {

// A range can come from outside, and can name any level at all.
constexpr int kLongestRange = 10000;

LevelDescriptor toLevel(std::string_view text) {
    return LevelDescriptor(text, LevelDescriptor::OneBased | LevelDescriptor::ModeLast, '_');
}

} // namespace

void ABTestStringValue::initialize(const std::string& name, pugi::xml_node variant) {
    _values[name] = variant.attribute("value").as_string();
}

void ABTestStringValue::useFirebaseVariant(const std::string& key, const std::string& value) {
    _values[key] = value;
}

std::string ABTestStringValue::getValue(std::string_view name) const {
    const auto found = _values.find(name);
    return found != _values.end() ? found->second : std::string();
}

void ABTestLevelHpRate::initialize(const std::string& name, pugi::xml_node variant) {
    const pugi::xml_attribute rate = variant.attribute("hp_rate");
    setRate(variant.attribute("begin").as_string(), variant.attribute("end").as_string(), rate.as_float());
    _values[name] = rate.as_string();
}

void ABTestLevelHpRate::useFirebaseVariant(const std::string& key, const std::string& value) {
    std::vector<std::string_view> parts;
    split(parts, value, ':');
    // A text without exactly three parts gets rate 0 and fails the same test as a rate of zero or
    // less; the earlier rates and text then stay.
    if (const float rate = parts.size() == 3 ? strToFloat(parts[2]) : 0; rate > 0) {
        setRate(parts[0], parts[1], rate);
        _values[key] = value;
    }
}

float ABTestLevelHpRate::getRate(const LevelDescriptor& level) const {
    const auto found = _rates.find(level);
    return found != _rates.end() ? found->second : 1;
}

// Fills the range from its end downwards, both ends included; an end below the beginning sets
// nothing.
void ABTestLevelHpRate::setRate(std::string_view beginText, std::string_view endText, float rate) {
    const LevelDescriptor begin = toLevel(beginText);
    LevelDescriptor level = toLevel(endText);
    for (int count = 0; count < kLongestRange && begin <= level; ++count) {
        _rates[level] = rate;
        // A level that is its own predecessor has nothing below it, and the loop would only write
        // it again.
        if (const LevelDescriptor last = std::exchange(level, level.getPreviousLevel()); last == level) {
            break;
        }
    }
}
