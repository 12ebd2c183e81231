#pragma once

#include "battle/board/FinishLevelParams.h"
#include "battle/board/LevelParams.h"
#include "engine/base/Vec2.h"
#include "online/OnlineConnector.h"
#include "platform/RewardedVideo.h"
#include "zb/ObServer.h"
#include "zb/ui/BlurredLayer.h"
#include "zb/ui/NodeCsb.h"

#include <optional>
#include <string>

class GameScene;

// The screen at the end of a run: its stars, counters and rewards, which a video doubles. The rewards that it is given
// have been granted already.
class LevelStatisticLayer final : public BlurredLayer, public NodeCsb {
public:
    // Neutral ends the endless modes, which cannot be won.
    enum class Result { Defeat = 0, Victory = 1, Neutral = 2 };

    ENGINE_CREATE(LevelStatisticLayer)

    using BlurredLayer::init;
    bool init(GameScene* scene, Result result, const FinishLevelParams& params);
    void onLoadedCsb(const std::string& path) override;

    MenuCallback get_callback_by_description(const std::string& description) override;
    // Adds "usedialog".
    bool setProperty(const std::string& name, const std::string& value) override;
    using BlurredLayer::setProperty;

    Result getOutcome() const { return _result; }
    // Doubled shows twice the amounts; it grants nothing.
    void setRewards(const LevelParams::LevelReward& reward, bool doubled);
    // A duel's restart costs more than the player has.
    void onNotEnought(kScore kind);
    void destroySelf();

private:
    std::string getLayoutPath() const;
    void setMacros(const FinishLevelParams& params) const;
    // The number of the level's waves, where the count of those sent reads out of it: none for an endless run.
    std::optional<int> getWavesOfTheLevel() const;
    // The score bar stays in sight behind the window: its wave counter, which counted the wave under way, says what
    // the window's does, the waves whose raiders have all set out, so that the two tell one story.
    void showWavesOnTheBar(const FinishLevelParams& params) const;
    void showRecord(const FinishLevelParams& params);
    void showAdvice(const FinishLevelParams& params);
    void showDuelEnding(DuelEnding ending);
    void requestDuelStatistics();
    // Shows the score that a statistics reply brings on the player's (local) or the opponent's label.
    void multiplayerOnStatistic(bool ok, const OnlineConnector::PlayerInfo& info, bool local);
    // The server's verdict, or its word that the duel is not counted, comes once the window is up: the battle stopped
    // waiting for it, or the server decided later. The window follows it; the choices made at it stand.
    void followVerdict(bool hasWon);
    void showUncounted();
    static void showArenaScore(const IntrusivePtr<engine::Node>& label, int score);
    // Says by how much this duel moved the player's arena score, beside the score; nothing when it stayed.
    void showArenaChange(int change);
    bool isEndless() const;
    // Says, below each reward an endless level pays, after how many waves it comes.
    void showWaveThresholds();
    bool showReward(NodeExt& shelf, std::size_t index, bool doubled);

    void restart();
    void exit();
    void x2();
    void doubleRewards();
    void openLeaderboard();

    GameScene* _scene = nullptr;
    IntrusivePtr<engine::Node> _localScoreLabel;
    IntrusivePtr<engine::Node> _opponentScoreLabel;
    IntrusivePtr<engine::Node> _localChangeLabel;
    IntrusivePtr<engine::Node> _localTrophy;
    Subscription _localStatistic;
    Subscription _opponentStatistic;
    Subscription _verdict;
    Subscription _uncounted;
    Result _result = Result::Victory;
    int _stars = 0;
    bool _useDialog = false;
    bool _isDoubled = false;
    // Whether the duel's arena scores stand on the screen: they do once the player's own is known.
    bool _isArenaShown = true;
    // The server's verdict as the window has heard it, from the battle that waited for it or since.
    std::optional<Result> _heardVerdict;
    // False while the server says that it counts the duel for nothing: the arena scores are not shown as if it had.
    bool _isCounted = true;
    // The player's arena score as it stood before the server counted this duel; none when it was not known.
    std::optional<int> _arenaScoreBefore;
    // Where the layout put the player's trophy and arena score, before a change beside them moved them aside.
    struct ArenaHome {
        engine::Vec2 trophy;
        engine::Vec2 score;
    };
    std::optional<ArenaHome> _arenaHome;
    LevelParams::LevelReward _rewards;
    RewardedVideo _video;
};
