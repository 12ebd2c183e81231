#pragma once

#include "battle/board/GameBoard.h"
#include "battle/board/HeadlessStage.h"
#include "battle/units/Unit.h"
#include "playerdata/ScoreCounter.h"
#include "support/GameTest.h"

#include <optional>

// A board on the units and cards of fixtures/board/.
class BoardTest : public GameTest {
protected:
    // Keeps a list of what the board has told it.
    struct Stage final : HeadlessStage {
        using HeadlessStage::HeadlessStage;

        void showWaveIcon(const TripleRoute& route, const WaveInfo& wave, float delay) override;
        void returnCard(const std::string& name) override { log.push_back("card " + name); }
        void onCreepHint(const std::string& hint) override { log.push_back("hint " + hint); }
        void onDeathCanceled(Unit* unit) override { log.push_back("revived " + unit->getName()); }
        void onFinishGame(FinishLevelParams*) override { log.push_back("finish"); }
        void onLevelFinished(FinishLevelParams result) override {
            HeadlessStage::onLevelFinished(result);
            shownResult = result;
        }

        std::vector<std::string> log;
        // The record that the end-of-battle screen is built from.
        std::optional<FinishLevelParams> shownResult;
    };

    // A road from (0, 0) to (1000, 0), with lanes 10 to either side, and a tower place beside it.
    static const std::string kRoad;
    static constexpr engine::Vec2 kPlace{500, 40};
    static constexpr float kFrame = 1.f / 60;

    BoardTest();

    // Starts a new board on a level of these sections. Where they give no parameters it has 100 gears and 10 lives,
    // with stars at 1, 8 and 10.
    void load(const std::string& sections = kRoad, GameMode mode = GameMode::Normal);
    void run(float seconds, float dt = kFrame);
    // Fails after ten minutes of battle.
    void runUntil(const std::function<bool()>& isDone, float dt = kFrame);
    void runToEnd(float dt = kFrame);

    // Adds a fixture unit, with these attributes on top of its own.
    IntrusivePtr<Unit> put(const std::string& name, engine::Vec2 position, const std::string& attributes = "");
    // A creep that stands still.
    IntrusivePtr<Unit> putCreep(engine::Vec2 position, const std::string& attributes = "");
    std::vector<Unit*> findUnits(std::string_view name) const;
    static void execute(const std::string& commandXml, NodeExt* owner);
    static int money(kScore kind) { return ScoreCounter::shared().getMoney(kind); }

    IntrusivePtr<GameBoard> _board;
    IntrusivePtr<Stage> _field;
};
