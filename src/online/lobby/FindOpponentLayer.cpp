/*
 * Runs the exchange that pairs the player with a live rival or a bot. Entering the layer sends
 * wait; each reply comes to find_recv, which picks the next request and hands it to find_send, so
 * requests and replies drive each other. Beside that loop a timer calls runBot, which judges by
 * the last sent and last received states. Both paths end in startSession, after which late replies
 * are ignored.
 */
#include "online/lobby/FindOpponentLayer.h"

#include "battle/board/LevelDescriptor.h"
#include "battle/scene/LoadLevelScene.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "online/OnlineConnector.h"
#include "zb/Config.h"
#include "zb/text/Conversions.h"

namespace {

const std::string kLayout = "ini/multiplayer/findopponent.xml";
constexpr std::string_view kBotTimerKey = "FindOpponentLayer_runBot";
constexpr int kDelayedSearchTag = 291;
constexpr float kAtOnce = 0.01f;
// Searches are paced to one a second.
constexpr float kSearchPace = 1;

} // namespace

FindOpponentLayer::FindOpponentLayer() {
    OnlineConnector::shared().searchOpponentObserver.add(
        getId(), [this](bool ok, float seconds, SearchOpponentState state) { find_recv(ok, seconds, state); });
}

FindOpponentLayer::~FindOpponentLayer() {
    OnlineConnector::shared().searchOpponentObserver.remove(getId());
    unscheduleAll();
}

bool FindOpponentLayer::init() {
    if (!LayerExt::init()) {
        return false;
    }
    setName("findopponent");
    setDisapparanceOnBackButton(true);
    load(kLayout);
    return true;
}

void FindOpponentLayer::onEnter() {
    LayerExt::onEnter();
    find_send(SearchOpponentState::wait, 0);
    const float interval = strTo<float>(Config::shared().get("online_runbot_duration"));
    schedule(kBotTimerKey, interval, [this](float) { runBot(); });
}

void FindOpponentLayer::onExit() {
    if (!duelStarted) {
        find_send(SearchOpponentState::leave, 0);
    }
    LayerExt::onExit();
}

void FindOpponentLayer::find_send(SearchOpponentState state, float delay) {
    // Recorded when a request is queued, not when it goes out, so a wait still 0.7 s away already
    // counts as sent in runBot.
    lastSentState = state;
    if (delay <= kAtOnce) {
        OnlineConnector::shared().searchOpponent(state);
        return;
    }
    stopActionByTag(kDelayedSearchTag);
    runAction(engine::callAfter(delay, [this, state] { find_send(state, 0); }), kDelayedSearchTag);
}

void FindOpponentLayer::find_recv(bool ok, float seconds, SearchOpponentState state) {
    lastReceivedState = state;
    if (duelStarted) {
        return;
    }
    // An opponent who broke off leaves the search going, the bot timer with it.
    if (!ok || state == SearchOpponentState::leave) {
        if (!ok) {
            runEvent("opponent_failed");
        }
        // The reply's seconds count towards the pace: 0.3 queues the next wait in 0.7 s, while 1.2
        // gives -0.2 and sends at once.
        find_send(SearchOpponentState::wait, kSearchPace - seconds);
        return;
    }
    unscheduleAll();
    stopActionByTag(kDelayedSearchTag);
    if (state == SearchOpponentState::ready) {
        find_send(SearchOpponentState::ready, 0);
        startSession(false);
        return;
    }
    find_send(SearchOpponentState::ready, kSearchPace);
    runEvent("opponent_ok");
}

void FindOpponentLayer::runBot() {
    // lastReceivedState starts as leave, so a bot can step in even when no reply has come; once a
    // rival is matched, neither state fits and the call does nothing.
    if (lastSentState == SearchOpponentState::wait && lastReceivedState == SearchOpponentState::leave) {
        find_send(SearchOpponentState::leave, 0);
        startSession(true);
    }
}

void FindOpponentLayer::startSession(bool bot) {
    // Leaving the scene below frees this screen.
    const IntrusivePtr<FindOpponentLayer> keepAlive(this);
    unscheduleAll();
    stopActionByTag(kDelayedSearchTag);
    // Set before the scene is replaced, because onExit sends leave while this is false and would
    // withdraw the player from the duel just begun.
    duelStarted = true;
    // The loader goes back to a new map once the duel is over, so the map below is replaced, not covered.
    if (const auto loading = LoadLevelScene::create(LevelDescriptor(0, GameMode::Multiplayer), bot)) {
        engine::director().replaceScene(loading);
    }
    removeFromParent();
}
