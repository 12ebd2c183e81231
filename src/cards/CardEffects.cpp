#include "cards/CardEffects.h"

#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"

#include <fmt/format.h>

#include <cmath>

namespace {

constexpr float kNegligible = 0.001f;

struct Range {
    float low = 0;
    float high = 0;

    float average() const { return (low + high) / 2; }
    Range operator*(float factor) const { return {low * factor, high * factor}; }
};

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

Range readRange(const ParamCollection& level, const std::string& key) {
    std::vector<std::string> pieces;
    split(pieces, level.get(key), '-');
    const Range range = pieces.empty() ? Range() : Range{strToFloat(pieces.front()), strToFloat(pieces.back())};
    return contains(key, "Rate") ? range * strToFloat(level.get("fireTime", "1")) : range;
}

constexpr char kBecomes[] = "\u2192 ";

std::string formatGain(double gain) {
    return fmt::format("{:+g}", gain);
}

// What a value gains, as the next level's card will show it: "+2" where every shown end gains alike, and otherwise
// the range that the next level shows, "4-7" becoming "→ 4-8": a gain written for each end, "+0–1", read as
// "plus nought, minus one".
std::string formatRangeGain(const Range& now, const Range& next, float factor) {
    const double low = shownFigure(next.low * factor) - shownFigure(now.low * factor);
    const double high = shownFigure(next.high * factor) - shownFigure(now.high * factor);
    if (std::abs(high - low) < kNegligible) {
        return formatGain(low);
    }
    return kBecomes + formatEffectRange(next.low * factor, next.high * factor);
}

} // namespace

double shownFigure(float value) {
    // Hundredths, so that a figure read from the data as 0.3 comes out as 0.3 and not as the float nearest to it.
    const double hundredths = std::round(static_cast<double>(value) * 100);
    return std::abs(hundredths) >= 100 ? std::round(hundredths / 100) : hundredths / 100;
}

std::string formatFigure(float value) {
    return fmt::format("{:g}", shownFigure(value));
}

std::string formatEffectRange(float low, float high) {
    return shownFigure(low) == shownFigure(high) ? formatFigure(low) : formatFigure(low) + "-" + formatFigure(high);
}

std::vector<CardEffect> listCardEffects(const ParamCollection& level, const ParamCollection& nextLevel,
                                        const std::set<std::string>& ignoredNames) {
    std::vector<CardEffect> effects;
    for (const auto& [key, text] : level) {
        const bool isDuration = !contains(key, "Rate") && contains(key, "Time");
        const Range now = readRange(level, key);
        if (isDuration || ignoredNames.contains(key.substr(0, key.find("Rate"))) ||
            std::abs(now.average()) < kNegligible) {
            continue;
        }
        const Range next = nextLevel.isExist(key) ? readRange(nextLevel, key) : now;

        const std::string name = key.starts_with("add") || key.starts_with("mul") ? key.substr(3) : key;
        // A chance or a resistance is a share, which the player reads in percent: the sign goes on the number, so
        // that no label needs to say what unit its value has.
        const bool isShare = name == "reflection" || name == "dexterity" || contains(name, "Resist");
        const float factor = isShare ? 100 : 1;
        const std::string_view unit = isShare ? "%" : "";
        // A gain that the shown figures do not show is none to the player.
        const bool changes = shownFigure(next.low * factor) != shownFigure(now.low * factor) ||
                             shownFigure(next.high * factor) != shownFigure(now.high * factor);
        effects.push_back({key, name, formatEffectRange(now.low * factor, now.high * factor) + std::string(unit),
                           formatRangeGain(now, next, factor) + std::string(unit), changes});
    }
    return effects;
}
