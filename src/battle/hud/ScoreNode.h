#pragma once

#include "battle/board/BattleEnums.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "playerdata/ScoreCounter.h"
#include "zb/nodes/NodeExt_.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class GameLayer;

// The battle's score bar: lives, gears, gold, the wave, the survival score and the tournament clock; in a duel also
// the opponent's figures and both names. It shows whichever of them its layout has a place for.
class ScoreNode final : public NodeExt_ {
public:
    ENGINE_CREATE(ScoreNode)

    using NodeExt_::init;
    bool init(GameLayer* layer, const std::string& layoutPath, GameMode mode);

    // Runs the clock. The scene schedules it, in tournaments only.
    void update(float dt) override;
    // The clock, in seconds.
    float getTime() const { return _time; }
    // Precise is a tournament time, minutes, seconds and thousandths in the player's language; otherwise "HH:MM".
    std::string getTimeRemainT(bool precise) const;

    void displayName(const std::string& name, bool opponent);
    void setVisibleSurvivalScore(bool visible) { runEvent(visible ? "show_survival" : "hide_survival"); }

    // Gears that came from no kill or call, such as those a lesson gives for what it asks the player to buy: they
    // rise under the player's counter, with the sound of gears won, so that he sees where they came from.
    void showGearsGiven(int gears);

    void on_change_money(int gears, bool opponent);
    void on_change_crystals(int gold);
    void on_change_lifes(int lives, bool opponent);
    void updateSurvivalScore(int score, bool opponent);
    void updateWaves(int current, int total);

private:
    struct Side {
        // A part of the lives' counter, with where it stands while it is still.
        struct CounterPart {
            IntrusivePtr<engine::Node> node;
            engine::Vec2 place;
        };
        IntrusivePtr<engine::Label> lives;
        IntrusivePtr<engine::Sprite> livesIcon;
        IntrusivePtr<engine::Label> gears;
        IntrusivePtr<engine::Label> score;
        // The lives last shown, none before the battle's first count, and the most shown, which is where the battle
        // started; the label's own colour, and the heart's size while it is still.
        std::optional<int> shownLives;
        int fullLives = 0;
        engine::Color3B livesColour;
        float heartScale = 1;
        // The game's speed that the heartbeat's steps were timed for.
        float beatPace = 1;
        // The plate, the heart and the figure, which shake as one: the plate's picture has a heart of its own under
        // the one that beats, which would show beside it.
        std::vector<CounterPart> counter;
    };

    template <class T>
    IntrusivePtr<T> findPart(const std::string& parameter, std::string_view defaultPath);
    Side findSide(const std::string& suffix);
    Side& getSide(bool opponent) { return opponent ? _opponent : _player; }
    static bool isGateFalling(const Side& side);
    static void startHeartbeat(Side& side);
    static void showHit(Side& side);
    static void showGateFalling(Side& side, bool isFalling);
    void subscribe();
    void countTo(kScore kind, engine::Label* label, int value);
    void showEndlessWaves();

    GameLayer* _layer = nullptr;
    Side _player;
    Side _opponent;
    IntrusivePtr<engine::Label> _waves;
    IntrusivePtr<engine::Label> _gold;
    IntrusivePtr<engine::Label> _timer;
    std::map<kScore, int> _shownValues;
    float _time = 0;
    bool _isClockRunning = false;
    std::vector<Subscription> _subscriptions;
};
