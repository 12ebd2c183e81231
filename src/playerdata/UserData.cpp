/*
 * Gives typed access to the shared keys of the save store: each method builds a key, then reads or
 * writes it through the base class, so changes stay in memory until a save. Level keys are made
 * from the level's descriptor, bonus item keys from an index, and tower keys from a prefix and the
 * tower's name. The hero selection is one comma-separated text, which is parsed, changed and
 * written back as a whole. Hero and tower level changes are announced to observers after the
 * write, so that they read the new state.
 */
#include "playerdata/UserData.h"

#include "engine/base/Clock.h"
#include "playerdata/ScoreCounter.h"
#include "zb/Config.h"
#include "zb/text/Strings.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Elements.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <ctime>

namespace {

constexpr std::string_view kComplete = "complite_yes";
constexpr std::string_view kPassedKey = "level_passed";
constexpr std::string_view kPlayCountKey = "levels_play_count";
constexpr std::string_view kHeroesKey = "hero_current";
// True or absent means that the starting stocks are still to be granted; false is written once
// they have been.
constexpr std::string_view kOwesBonusItemsKey = "bonusitemdefaultgetted";
constexpr const char* kTowerLevelPrefix = "tower_upgrade_level";
constexpr const char* kTowerDamagePrefix = "tower_upgrade_dmg";
constexpr const char* kTowerRadiusPrefix = "tower_upgrade_rng";
constexpr const char* kTowerRatePrefix = "tower_upgrade_spd";

std::string toKeyText(const LevelDescriptor& level) {
    return level.toString(LevelDescriptor::ZeroBased, '_');
}

std::string completeKey(const LevelDescriptor& level) {
    return "level_" + toKeyText(level) + "complite_";
}

std::string starsKey(const LevelDescriptor& level) {
    return "level_" + toKeyText(level) + "scores_";
}

std::string replayKey(const LevelDescriptor& level) {
    return "level_replay" + toKeyText(level);
}

std::string bonusItemKey(unsigned index) {
    return "bonusitem" + std::to_string(index);
}

// A negative setting counts as 0; converted to std::size_t as it is, it would become a huge limit.
std::size_t getHeroLimit(std::string_view setting) {
    return std::max(0, Config::shared().get<int>(setting));
}

void removeFirst(std::vector<unsigned>& heroes, unsigned index) {
    if (const auto found = std::ranges::find(heroes, index); found != heroes.end()) {
        heroes.erase(found);
    }
}

// Callers add and subtract in 64 bits and narrow here, so a result out of range stops at the
// nearest int instead of wrapping.
int clampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// Weighs the fields of a stamp in the order that makeLocalTimeStamp() writes them. "5-10-2-1"
// gives 5 + 10 * 60 + 2 * 3600 + 1 * 86400 = 94205.
std::int64_t toSecondOfYear(std::string_view stamp) {
    constexpr std::int64_t kSecondsPerField[] = {1, engine::kSecondsPerMinute, engine::kSecondsPerHour,
                                                 engine::kSecondsPerDay};
    std::vector<std::string_view> fields;
    split(fields, stamp, '-');
    // Exactly four fields remain: a short stamp gains empty ones, and surplus ones are dropped, so
    // the loop stays within kSecondsPerField.
    fields.resize(std::size(kSecondsPerField));

    std::int64_t seconds = 0;
    for (std::size_t index = 0; index < fields.size(); ++index) {
        seconds += kSecondsPerField[index] * strToInt(fields[index]);
    }
    return seconds;
}

} // namespace

UserData& UserData::shared() {
    // Allocated and not deleted, so the store still exists for code that runs while the program's
    // static objects are destroyed.
    static UserData* const instance = new UserData;
    return *instance;
}

bool UserData::level_getComplete(const LevelDescriptor& level) const {
    return get_string(completeKey(level)) == kComplete;
}

void UserData::level_setComplete(const LevelDescriptor& level) {
    // The check has to come before the write below; after it, every level would look completed
    // already and the count would not rise.
    if (level.getIndecesCount() == 1 && !level_getComplete(level)) {
        level_incrementPassed();
    }
    write_string(completeKey(level), kComplete);
}

int UserData::level_getStars(const LevelDescriptor& level) const {
    return get<int>(starsKey(level));
}

void UserData::level_setStars(const LevelDescriptor& level, int stars) {
    const int old = level_getStars(level);
    if (stars > old) {
        write(starsKey(level), stars);
        ScoreCounter& scores = ScoreCounter::shared();
        // Only the difference is added to the counter: going from 1 star to 3 with 10 on the
        // counter gives 10 - 1 + 3 = 12. An equal or lower result changes neither.
        scores.setMoney(kScore::Star, scores.getMoney(kScore::Star) - old + stars, true);
    }
}

int UserData::level_getCountPassed() const {
    return get<int>(kPassedKey);
}

void UserData::level_setCountPassed(int count) {
    write(kPassedKey, count);
}

int UserData::level_incrementPassed() {
    return increment(kPassedKey);
}

int UserData::level_getCountReplay(const LevelDescriptor& level) const {
    return get<int>(replayKey(level));
}

void UserData::level_incrementReplay(const LevelDescriptor& level) {
    increment(replayKey(level));
}

int UserData::getLevelsPlayCount() const {
    return get<int>(kPlayCountKey);
}

void UserData::level_incrementPlay() {
    increment(kPlayCountKey);
}

int UserData::bonusitem_count(unsigned index) const {
    return get<int>(bonusItemKey(index));
}

void UserData::bonusitem_add(unsigned index, int delta) {
    // The sum is made in 64 bits, then limited to an int and to 0 from below: a stock of 2 with a
    // delta of -5 becomes 0.
    write(bonusItemKey(index), std::max(0, clampToInt(std::int64_t{bonusitem_count(index)} + delta)));
}

std::vector<unsigned> UserData::hero_getSelected() const {
    std::vector<std::string> pieces;
    split(pieces, get_string(kHeroesKey));

    std::vector<unsigned> heroes;
    for (const std::string& piece : pieces) {
        heroes.push_back(strTo<unsigned>(piece));
    }
    // Pads with the indices 0, 1, 2 and so on: with a minimum of 3, a stored "7" reads as 7, 0, 1.
    // The store itself is not changed by this.
    for (unsigned filler = 0; heroes.size() < getHeroLimit("heroesCountSelectMin"); ++filler) {
        heroes.push_back(filler);
    }
    // This only cuts and does not grow the list. Coming after the padding, it lets the maximum win
    // if the settings contradict each other.
    heroes.resize(std::min(heroes.size(), getHeroLimit("heroesCountSelectMax")));
    return heroes;
}

void UserData::hero_select(unsigned index) {
    std::vector<unsigned> heroes = hero_getSelected();
    // Taking the hero out first moves one that was selected already, instead of listing it twice.
    removeFirst(heroes, index);
    if (_activeHeroSlot <= kAppendSlot) {
        // A full selection drops its oldest entry: with a maximum of 2, adding 3 to 1, 2 leaves 2,
        // 3. The check for an empty list keeps erase() valid when the maximum is 0.
        if (!heroes.empty() && heroes.size() >= getHeroLimit("heroesCountSelectMax")) {
            heroes.erase(heroes.begin());
        }
        heroes.push_back(index);
    } else {
        const auto slot = static_cast<std::size_t>(_activeHeroSlot);
        // The slot may lie past the end of the list. The gap is filled with hero 0, so that the
        // assignment below has an element to write to.
        heroes.resize(std::max(heroes.size(), slot + 1));
        heroes[slot] = index;
    }
    hero_writeArray(heroes);
}

void UserData::hero_unselect(unsigned index) {
    std::vector<unsigned> heroes = hero_getSelected();
    removeFirst(heroes, index);
    hero_writeArray(heroes);
}

// Stores each hero once, at its first place, so 2, 0, 2 becomes "2,0". Padding and gap filling can
// repeat an index, and the repeats end here. Observers are told even when the selection stays the
// same.
void UserData::hero_writeArray(const std::vector<unsigned>& heroes) {
    std::vector<unsigned> distinct;
    for (const unsigned hero : heroes) {
        if (std::ranges::find(distinct, hero) == distinct.end()) {
            distinct.push_back(hero);
        }
    }
    write_string(kHeroesKey, fmt::format("{}", fmt::join(distinct, ",")));
    heroSelectionObservers.pushevent();
}

int UserData::tower_upgradeLevel(const std::string& name) const {
    return get<int>(kTowerLevelPrefix + name);
}

void UserData::tower_upgradeLevel(const std::string& name, int level) {
    write(kTowerLevelPrefix + name, level);
    // Only the level is announced. The damage, radius and rate setters below tell nobody, so a
    // factor that an observer is to read must be written before the level.
    towerUpgradeObservers.pushevent(name);
}

float UserData::tower_damage(const std::string& name) const {
    // A tower without a stored factor gets 1, which leaves a multiplied value as it is; radius and
    // rate do the same.
    return get<float>(kTowerDamagePrefix + name, 1);
}

void UserData::tower_damage(const std::string& name, float factor) {
    write(kTowerDamagePrefix + name, factor);
}

float UserData::tower_radius(const std::string& name) const {
    return get<float>(kTowerRadiusPrefix + name, 1);
}

void UserData::tower_radius(const std::string& name, float factor) {
    write(kTowerRadiusPrefix + name, factor);
}

float UserData::tower_rateshoot(const std::string& name) const {
    return get<float>(kTowerRatePrefix + name, 1);
}

void UserData::tower_rateshoot(const std::string& name, float factor) {
    write(kTowerRatePrefix + name, factor);
}

void checkDefaultBonusesItems() {
    UserData& store = UserData::shared();
    if (!store.get<bool>(kOwesBonusItemsKey, true)) {
        return;
    }
    const auto document = xmlLoader::loadDoc("ini/bonusitems.xml");
    forEachElement(document->document_element(), [&](pugi::xml_node item) {
        const int index = item.attribute("default").as_int();
        store.bonusitem_add(index, item.attribute("initcount").as_int(index));
    });
    // Nothing between the grants and this line saves, so the stocks and the mark that they were
    // given reach the disk together.
    store.write(kOwesBonusItemsKey, false);
}

std::string makeLocalTimeStamp() {
    const std::time_t now = engine::wallClockSeconds();
    std::tm local{};
    localtime_r(&now, &local);
    return fmt::format("{}-{}-{}-{}", local.tm_sec, local.tm_min, local.tm_hour, local.tm_yday);
}

int getElapsedTimeFromPreviosLaunch(std::string_view key) {
    const std::string stamp = UserData::shared().get_string(key);
    // Both stamps are turned into seconds since the start of the year: from "0-0-10-4" to
    // "30-5-10-4" is 330.
    return stamp.empty() ? 0 : clampToInt(toSecondOfYear(makeLocalTimeStamp()) - toSecondOfYear(stamp));
}
