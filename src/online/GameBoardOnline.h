#pragma once

#include "battle/board/GameBoard.h"
#include "online/GameBoardState.h"
#include "online/OnlineTypes.h"
#include "zb/json/RapidJsonNode.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameScene;

// The board of one side of a duel. The player's own (local) plays like any battle and sends a snapshot of itself at
// a steady pace. The opponent's is either a mirror, which plays nothing of its own and shows what the opponent's
// snapshots say, or, against a bot, a full board on which the bot's script plays. Neither of the opponent's kinds
// touches the player's purse, hand, quests or achievements: the opponent's gears, lives and score have kinds of
// their own.
//
// A duel ends once, whichever board sees its end first: the two boards of one play share that.
class GameBoardOnline final : public GameBoard {
public:
    explicit GameBoardOnline(GameBoardType type);
    ~GameBoardOnline() override;

    // Makes two boards the sides of one play of a duel.
    static void pair(GameBoardOnline& local, GameBoardOnline& opponent);

    GameBoardType getType() const { return _type; }
    int getSessionID() const { return _sessionId; }
    void setSessionID(int id) { _sessionId = id; }
    bool isBot() const { return _botMode; }
    int getResult() const { return _result; }

    // Starts the timers of this board: the sending of snapshots, their receiving, or the bot's script. The duel
    // begins here for both sides at once: the first wave's opening pause counts from now, not from the level's load.
    void startSync(bool withBot);
    static void stopSync();

    // GameBoard
    void onLoadFinished() override {}
    void addLevelScore(int gears) override;
    void subHealth(int lives) override;
    void setStartScore(int gears) override;
    void setStartHealth(int lives) override;
    void writeGameScore(int score) override;
    void moveHero(Hero* hero, engine::Vec2 position) override;
    void onPredelayWave(const WaveInfo& wave, float delay) override;
    bool checkGameFinished() override;
    int getScoreForUnit(IntrusivePtr<Unit> unit) override;
    bool isDeathUnit(Unit* unit) override;
    bool isOpponentSide() const override { return _type == GameBoardType::opponent; }
    void onConnectionChanged(bool connected) override { _connected = connected; }
    void online_onGameStarted() override { requestOpponentInfo(); }
    void online_onGameFinished(bool win) override;
    void online_onCreepWasCreated(Unit* creep) override;
    void online_onSkillWasUsed(Unit* unit, engine::Vec2 position) override;
    void online_onBonusItemWasUsed(const std::string& name, engine::Vec2 position) override;

    // The local board's snapshot of itself.
    GameBoardState makeState();
    // The lives that the local board's snapshots tell: a duel given up is lost with the lives at 0, but they did not
    // run out, and the rival's side is told where they stood.
    int getToldLives() const;
    void sendState(float dt);

    // The mirror (GameBoardOnlineMirror.cpp)
    void recvState(float dt);
    void applyState(const GameBoardState& state);
    IntrusivePtr<Unit> getTower(int id) const;
    IntrusivePtr<Unit> getCreep(int id) const;
    IntrusivePtr<Hero> getHero(int id) const;

    // Ends the duel as the mirror's result says; nothing while it has none.
    void forceFinish();
    // The player gives the duel up: it ends as lost, as though his last life had gone. False when it is over already.
    bool concede();
    void requestOpponentInfo();

    // The bot (GameBoardOnlineBot.cpp)
    void loadBot();
    void recieveLoadBot(const std::string& script);
    void botUpdate(float dt);

protected:
    // A bot pays from its own gears, as the player does from his; a live opponent's side builds and casts unpaid,
    // for what it spends is counted on his own machine.
    bool canPay(int cost) const override;
    void pay(int cost, const std::string& reason) override;

private:
    // Calls one operation of a board from the scheduler, until stopped.
    class Sync final {
    public:
        Sync(std::string key, std::function<void(GameBoardOnline*, float)> callback)
            : _key(std::move(key)), _callback(std::move(callback)) {}

        void start(GameBoardOnline* board);
        void stop();
        bool isDriving(const GameBoardOnline* board) const { return _board == board; }

    private:
        std::string _key;
        std::function<void(GameBoardOnline*, float)> _callback;
        GameBoardOnline* _board = nullptr;
    };

    // What the two boards of one play share.
    struct Duel {
        bool isFinished = false;
        // Whichever board sees the end, the player's own finishes: its figures are what the result shows.
        GameBoardOnline* local = nullptr;
    };

    // A peer or a script names only units that this game has; anything else is passed over, and the diagnostics
    // hear nothing of it.
    static bool isKnownUnit(UnitType type, const std::string& name);
    // What a snapshot tells of a tower's growth: 1, and one more for each step on any of its upgrade lines.
    static unsigned towerLevelOf(const Unit& tower);
    GameScene* getScene() const;
    bool isMirror() const { return isOpponentSide() && !_botMode; }
    bool isDuelFinished() const { return _duel && _duel->isFinished; }
    // Ends the duel on the player's own board, which records what decided it.
    void finishDuel(DuelEnding ending);

    void syncTowers(const std::vector<GameBoardState::Tower>& towers);
    void syncCreeps(const std::vector<GameBoardState::Creep>& creeps);
    void syncCreepsHealth(const std::vector<GameBoardState::Creep>& creeps);
    void syncCreepsPosition(const std::vector<GameBoardState::Creep>& creeps);
    void syncHeroes(const std::vector<GameBoardState::Hero>& heroes);
    void syncBonusItems(const std::vector<GameBoardState::UnitItem>& items);
    void syncActiveSkills(const std::vector<GameBoardState::UnitItem>& items);

    // False when the bot cannot pay for it yet: the script waits at that action until its gears do.
    bool playBotAction(const RapidJsonNode& action);
    bool upgradeBotTower();
    // The fly-over, and the first wave after its pause.
    void openFirstWave(const WaveInfo& wave);
    void startWaveAfter(const WaveInfo& wave, float delay);

    static Sync _localSync;
    static Sync _opponentSync;

    GameBoardType _type;
    std::vector<IntrusivePtr<Unit>> _towers;
    std::vector<IntrusivePtr<Unit>> _creeps;
    std::vector<IntrusivePtr<Hero>> _heroes;
    std::vector<GameBoardState::UnitItem> _usedBonusItems;
    std::vector<GameBoardState::UnitItem> _usedSkills;
    int _result = 0; // a GameBoardState::Result
    // The mirror: what brought its result, and the rival's lives as the last snapshot it showed told them.
    DuelEnding _ending = DuelEnding::rivalResult;
    std::optional<std::uint32_t> _shownRivalLives;
    // The player's side: the lives he gave the duel up with, which his snapshots go on telling.
    std::optional<int> _livesGivenUp;
    float _elapsed = 0;
    float _disconnectDuration = 0;
    float _noDataTime = 0;
    // The bot plays from the start; only a connection that is lost later holds it back.
    bool _connected = true;
    int _sessionId = -1;
    bool _botMode = false;
    RapidJsonNode _botScript;
    int _botActionIndex = 0;
    std::shared_ptr<Duel> _duel;
    // The level loads while the player still waits for his opponent, and its first wave waits with him.
    bool _hasDuelBegun = false;
    std::optional<WaveInfo> _heldFirstWave;
};
