/*
 * Reads the cards of a reward day from XML, draws them from a pool, advances the streak and words
 * the wait. loadDay() turns a streak level into groups, which drawCards() turns into single cards.
 * Streak::claim() works on the times passed in, so the caller supplies the clock and stores the
 * result.
 */
#include "meta/daily/DailyReward.h"

#include "cards/CardPool.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "zb/text/Strings.h"
#include "zb/ui/Language.h"
#include "zb/xml/Documents.h"

#include <algorithm>

namespace daily {
namespace {} // namespace

std::vector<CardGroup> loadDay(int level) {
    const xmlLoader::Document document = xmlLoader::loadDoc(kRewardsPath);
    std::vector<CardGroup> groups;
    if (level < 1) {
        return groups;
    }
    pugi::xml_node day = document->child("rewards").child("reward");
    // Stops at the last day: with three days, level 5 wants four steps but takes two. Without any
    // day the node stays null and the loop below adds nothing.
    for (int skip = level - 1; skip > 0 && day.next_sibling("reward"); --skip) {
        day = day.next_sibling("reward");
    }
    for (const pugi::xml_node group : day.children()) {
        if (group.type() != pugi::node_element) {
            continue;
        }
        groups.push_back({
            .rarity = group.attribute("rarity").as_int(),
            .count = group.attribute("count").as_int(),
            .countText = group.attribute("count").as_string(),
            .minLevel = group.attribute("min_level").as_int(),
            .maxLevel = group.attribute("max_level").as_int(),
        });
    }
    return groups;
}

std::vector<SameCards> drawCards(const std::vector<CardGroup>& groups, const CardPool& pool) {
    std::vector<SameCards> drawn;
    for (const CardGroup& group : groups) {
        const auto [lowest, highest] = std::minmax(group.minLevel, group.maxLevel);
        for (int copy = 0; copy < group.count; ++copy) {
            const Card* card = pool.draw(group.rarity);
            if (!card) {
                // The rest of the group would ask for the same rarity, so the next group is tried
                // instead.
                break;
            }
            drawn.push_back(SameCards::of(*card, 1, engine::randomInt(lowest, highest)));
        }
    }
    return drawn;
}

// With a duration of 100, a first claim at 1000 raises the level from 1 to 2 and sets the end to
// 1100. A claim at 1050 makes it 3 and leaves the end alone. One at 1100 is already outside: level
// 1, new end 1200.
void Streak::claim(std::int64_t now, int duration) {
    if (resetTime != 0 && now < resetTime) {
        ++level;
        return;
    }
    const bool isFirstClaim = resetTime == 0;
    resetTime = now + duration;
    level = isFirstClaim ? level + 1 : 1;
}

std::string countdownText(int seconds) {
    seconds = std::max(seconds, 0);
    // The two largest units are shown: 3725 seconds give 1 hour and 2 minutes, the last 5 seconds
    // being dropped, and 65 give 1 minute and 5 seconds. Negative input reads as 0 seconds.
    const int hours = seconds / engine::kSecondsPerHour;
    const int minutes = seconds % engine::kSecondsPerHour / engine::kSecondsPerMinute;
    const Language& language = Language::shared();
    // Each number stands before its own unit word, as a clock's wait is written in words: "23 h 59 min".
    if (hours > 0) {
        return formatText("%d %s %d %s", hours, language.string("daily_reward_hours"), minutes,
                          language.string("daily_reward_minutes"));
    }
    if (minutes > 0) {
        return formatText("%d %s %d %s", minutes, language.string("daily_reward_minutes"),
                          seconds % engine::kSecondsPerMinute, language.string("daily_reward_seconds"));
    }
    return formatText("%d %s", seconds, language.string("daily_reward_seconds"));
}

} // namespace daily
