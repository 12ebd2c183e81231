/*
 * Ties a headless battle to a player's hand of cards and pays for waves called early. The
 * countdown noted when a wave's icon appears is later set against the seconds left to work out the
 * bonus.
 */
#pragma once

#include "BalanceHand.h"

#include "battle/board/HeadlessStage.h"
#include "battle/board/Routes.h"
#include "battle/board/WaveGenerator.h"
#include "battle/scene/GameLayer.h"
#include "playerdata/ScoreCounter.h"
#include "zb/xml/Documents.h"

#include <optional>
#include <string>

namespace balance {

// Hands cards back to the hand, grants nothing at the end, and lets a player call a waiting wave early for its bonus.
class BalanceStage final : public HeadlessStage {
public:
    // Only a reference to the hand is kept, so the hand must outlive the stage.
    BalanceStage(GameBoard* board, Hand& hand)
        : HeadlessStage(board), _hand(hand), _fullCallBonus(readFullCallBonus()) {}

    void showWaveIcon(const TripleRoute& route, const WaveInfo& wave, float delay) override {
        HeadlessStage::showWaveIcon(route, wave, delay);
        // Kept as the full length of the wait, which callWave() needs to tell how much of it has
        // passed.
        _countdown = delay;
    }
    void onStartWave(const WaveInfo& wave) override {
        if (wave.index == 0) {
            _hand.onFirstWave();
        }
    }
    void returnCard(const std::string& name) override { _hand.giveBack(name); }
    void onLevelFinished(FinishLevelParams /*result*/) override {}

    bool isWaveWaiting() const { return getSecondsToWave().has_value(); }

    // Does nothing when no wave is waiting. With a countdown of 20 seconds and 5 left, the bonus
    // is reckoned from 15 of 20.
    void callWave() {
        if (const std::optional<float> left = getSecondsToWave()) {
            ScoreCounter::shared().addMoney(
                kScore::Gear, getEarlyCallBonus(_fullCallBonus, _countdown - *left, _countdown), false, "");
            startWaveNow();
        }
    }

private:
    static constexpr const char* kGameParamsFile = "ini/gameparams.xml";

    static int readFullCallBonus() {
        const xmlLoader::Document document = xmlLoader::loadDoc(kGameParamsFile);
        return document->document_element()
            .find_child_by_attribute("name", "max_score_for_start_wave")
            .attribute("value")
            .as_int();
    }

    Hand& _hand;
    const int _fullCallBonus;
    float _countdown = 0;
};

} // namespace balance
