/*
 * Loads the campaign's list of levels into maps keyed by level, and pays out rewards when a level
 * ends. onCreate reads the list, and for each listed level opens the level's own file to get
 * lives, gears and the number of waves. The getters answer copies from these tables, or an empty
 * value for what is not there. onLevelFinished takes its rewards from the same tables, grants
 * those that were earned, and writes the save.
 */
#include "battle/board/LevelParams.h"

#include "battle/board/LevelFile.h"
#include "engine/base/Files.h"
#include "playerdata/FuelManager.h"
#include "playerdata/UserData.h"
#include "zb/xml/Elements.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

constexpr int kTournamentPlaces = 5;

// The position in the list matters: entry i is paid for star i + 1, or for the same step in the
// endless modes.
LevelParams::LevelReward readRewards(pugi::xml_node parent) {
    LevelParams::LevelReward rewards;
    forEachElement(parent, [&](pugi::xml_node element) { rewards.push_back(Reward::loadReward(element)); });
    return rewards;
}

template <class Value>
Value findOrEmpty(const std::map<LevelDescriptor, Value>& table, const LevelDescriptor& level) {
    // find, unlike the map's operator[], works on a const table and adds no entry for an unknown
    // level.
    const auto found = table.find(level);
    return found != table.end() ? found->second : Value();
}

// The index is signed so that a place of 0, which becomes -1, is caught here and gives an empty
// value.
template <class Value>
Value findOrEmpty(const std::vector<Value>& list, std::ptrdiff_t index) {
    return index >= 0 && index < std::ssize(list) ? list[index] : Value();
}

} // namespace

void LevelParams::onCreate() {
    loadLevelParams();
}

void LevelParams::loadLevelParams() {
    const xmlLoader::Document document = xmlLoader::loadDoc("ini/maps/levels.xml");
    const pugi::xml_node root = document->document_element();
    // These two lists are filled by appending, so a second load would double them. The maps are
    // written by key and need no such step.
    _placeRewards.clear();
    _bets.clear();

    // Normal levels stand directly under the root, beside the sections of the other modes.
    loadLevels(root, GameMode::Normal);
    loadLevels(root.child("survival"), GameMode::Survival);
    loadLevels(root.child("tournament"), GameMode::Tournament);
    // The current value is the default, so a file without the attribute leaves the interval as it
    // was, 5 at first.
    _rewardEveryWaves = root.child("survival").attribute("rewardeverywaves").as_int(_rewardEveryWaves);

    forEachElement(root.child("multiplayer_bets"), [this](pugi::xml_node bet) {
        // Whatever is not "ticket", a missing type included, is a bet in gold.
        const bool isTicket = std::string_view(bet.attribute("type").as_string()) == "ticket";
        _bets.push_back({isTicket ? kScore::Ticket : kScore::Gold, bet.attribute("cost").as_int(),
                         bet.attribute("reward").as_int()});
    });
}

void LevelParams::loadLevels(pugi::xml_node parent, GameMode mode) {
    forEachElement(parent, [&](pugi::xml_node element) {
        const std::string_view name = element.name();
        // Passes over neighbours such as "survival" and "multiplayer_bets" when the root itself is
        // walked.
        if (!name.starts_with("level")) {
            return;
        }
        // Element names count from one and the indices held count from zero. The flags ask for no
        // mode, so the outer constructor puts it in.
        const LevelDescriptor level(LevelDescriptor(name, LevelDescriptor::OneBased, '_'), mode);
        parceLevel(level);

        const bool isTournament = mode == GameMode::Tournament;
        _rewards[level] = readRewards(element.child(isTournament ? "reward_for_level" : "reward"));
        // For other modes the condition fails at once. A place that the file leaves out still adds
        // an empty list, so that the places after it keep their positions.
        for (int place = 1; isTournament && place <= kTournamentPlaces; ++place) {
            const std::string tag = "place_" + toStr(place);
            _placeRewards.push_back(readRewards(element.child("reward_for_rating").child(tag.c_str())));
        }
    });
}

void LevelParams::parceLevel(const LevelDescriptor& level) {
    // A listed level without a file is reported when it is played.
    if (!engine::files().exists(LevelFile::getPath(level))) {
        // The entry of zeros keeps the level in getLevels and getLevelsCount, which go through
        // this map.
        _infos[level] = {};
        return;
    }
    const LevelFile file(level);
    LevelInfo info{.lives = file.getParams().attribute("healths").as_int(),
                   .startGears = file.getParams().attribute("startscore").as_int()};
    forEachElement(file.getWaves(), [&info](pugi::xml_node) { ++info.wavesCount; });
    _infos[level] = info;
}

LevelParams::LevelReward LevelParams::getLevelReward(const LevelDescriptor& level) const {
    return findOrEmpty(_rewards, level);
}

LevelParams::LevelInfo LevelParams::getLevelInfo(const LevelDescriptor& level) const {
    return findOrEmpty(_infos, level);
}

int LevelParams::getLevelsCount(GameMode mode, bool all) const {
    // Counts in _infos because each listed level gets an entry there, with or without a file of
    // its own.
    return static_cast<int>(std::ranges::count_if(_infos, [&](const auto& entry) {
        return entry.first.getMode() == mode && (all || entry.first.getIndecesCount() == 1);
    }));
}

// The map is already sorted by LevelDescriptor, so levels (0), (0, 0) and (1) come out in that
// order without a sort.
std::vector<LevelDescriptor> LevelParams::getLevels(GameMode mode) const {
    std::vector<LevelDescriptor> levels;
    for (const auto& [level, info] : _infos) {
        if (level.getMode() == mode) {
            levels.push_back(level);
        }
    }
    return levels;
}

LevelParams::LevelReward LevelParams::getTournamentReward(int place) const {
    return findOrEmpty(_placeRewards, std::ptrdiff_t{place} - 1);
}

LevelParams::Bet LevelParams::getMultiplayerBet(int index) const {
    return findOrEmpty(_bets, index);
}

void LevelParams::onLevelStarted(const LevelDescriptor& /*level*/) {
    FuelManager::shared().startLevel();
}

// The answer has as many entries as the level's list. With three rewards and two stars, entries 0
// and 1 are paid and entry 2 is null.
LevelParams::LevelReward LevelParams::onLevelFinished(const LevelDescriptor& level, int starsOrWaves) {
    int earned = starsOrWaves;
    if (isEndless(level.getMode())) {
        // With an interval of 5, 12 finished waves earn 12 / 5 = 2 rewards and 4 waves earn none.
        // An interval of 0 earns nothing instead of dividing by zero.
        earned = _rewardEveryWaves != 0 ? starsOrWaves / _rewardEveryWaves : 0;
    }

    const UserData::Transaction transaction;
    // The list is a copy, but its pointers lead to the same Reward objects as _rewards. Setting an
    // entry to null leaves the table whole, while a change to a reward shows in both.
    LevelReward rewards = getLevelReward(level);
    for (int i = 0; i < std::ssize(rewards); ++i) {
        if (i >= earned || !rewards[i]) {
            rewards[i] = nullptr;
            continue;
        }
        // The run pays what the level's popup showed. The level then draws what its next run pays, and the run
        // keeps its own copy for the screens that show what it earned.
        rewards[i]->obtain();
        const IntrusivePtr<Reward> paid = rewards[i]->clone();
        // Must come after the clone: it acts on the object that the table holds, and the clone has
        // to keep what was just paid.
        rewards[i]->checkGenerate();
        rewards[i] = paid;
        // The mode goes in as its enum number and the reward as its position, so renumbering
        // GameMode or reordering a level's rewards changes which saved flags belong to them.
        const std::string key =
            fmt::format("levelreward_obtained{}_{}_{}", level.toString(LevelDescriptor::ZeroBased, '_'),
                        static_cast<int>(level.getMode()), i);
        UserData::shared().write(key, true);
    }
    UserData::shared().save();
    return rewards;
}
