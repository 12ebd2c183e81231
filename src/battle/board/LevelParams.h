#pragma once

#include "battle/board/LevelDescriptor.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/rewards/Reward.h"
#include "zb/IntrusivePtr.h"
#include "zb/Singlton.h"

#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <vector>

// What "ini/maps/levels.xml" lists: the levels with their rewards, the prizes of tournaments and the bets of duels.
// Asking for something that is not listed, as hard and duel levels never are, gives an empty answer.
class LevelParams final : public Singlton<LevelParams> {
public:
    // An entry may be null.
    using LevelReward = std::vector<IntrusivePtr<Reward>>;

    struct LevelInfo {
        int wavesCount = 0;
        int lives = 0;
        int startGears = 0;
    };

    struct Bet {
        kScore kind = kScore::Gold;
        int cost = 0;
        int reward = 0;
    };

    void onCreate() override;
    void loadLevelParams();
    // Reads the level's own file for its LevelInfo.
    void parceLevel(const LevelDescriptor& level);

    LevelReward getLevelReward(const LevelDescriptor& level) const;
    LevelInfo getLevelInfo(const LevelDescriptor& level) const;
    // Sub-levels count only with `all`.
    int getLevelsCount(GameMode mode, bool all) const;
    int getRewardEveryWaves() const { return _rewardEveryWaves; }

    // The listed levels of the mode in order of play: each level before its sub-levels.
    std::vector<LevelDescriptor> getLevels(GameMode mode) const;

    // Places count from 1.
    LevelReward getTournamentReward(int place) const;

    int getMultiplayerBetsCount() const { return static_cast<int>(_bets.size()); }
    Bet getMultiplayerBet(int index) const;
    std::int64_t getPayForMultiplayer() const { return _payForMultiplayer; }
    void setPayForMultiplayer(int pay) { _payForMultiplayer = pay; }

    void onLevelStarted(const LevelDescriptor& level);
    // Grants a reward for each star, or in the endless modes for every few finished waves, and saves. Answers the
    // level's list with the rewards that were not granted left null, each as it was paid: a card left to chance is
    // drawn anew for the next run, which the level's popup then shows.
    LevelReward onLevelFinished(const LevelDescriptor& level, int starsOrWaves);

private:
    void loadLevels(pugi::xml_node parent, GameMode mode);

    std::map<LevelDescriptor, LevelReward> _rewards;
    std::map<LevelDescriptor, LevelInfo> _infos;
    std::vector<LevelReward> _placeRewards;
    std::vector<Bet> _bets;
    std::int64_t _payForMultiplayer = 0;
    int _rewardEveryWaves = 5;
};
