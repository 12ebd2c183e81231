/*
 * Keeps a duel covered by trading loading reports with the game server until the rival's figure is
 * 101. requestLoading and responseLoading form a loop: a report arms a timeout, and its reply
 * disarms it and queues the next report. botMode and _closed both stop the loop, but only
 * playGame, which sets _closed, takes the layer away and runs the callback.
 */
#include "online/lobby/WaitOpponentLayer.h"

#include "engine/actions/Actions.h"
#include "engine/text/TextInterface.h"
#include "online/OnlineConnector.h"
#include "zb/NodeUtils.h"

#include <fmt/core.h>

namespace {

const std::string kLayout = "ini/multiplayer/waitopponent.xml";
constexpr int kLoaded = 101;
constexpr int kBotPercent = 100;
constexpr float kReportPace = 0.5f;
// A report whose reply never comes is sent again after this long.
constexpr float kReportTimeout = 3;
constexpr std::string_view kTimeoutKey = "WaitOpponentLayer_timeout";
constexpr int kNextReportTag = 292;

} // namespace

WaitOpponentLayer::WaitOpponentLayer() {
    OnlineConnector::shared().loadingReportObserver.add(getId(),
                                                        [this](bool ok, int percent) { responseLoading(ok, percent); });
}

WaitOpponentLayer::~WaitOpponentLayer() {
    OnlineConnector::shared().loadingReportObserver.remove(getId());
}

bool WaitOpponentLayer::init() {
    if (!LayerExt::init()) {
        return false;
    }
    setName("waitopponent");
    load(kLayout);
    return true;
}

bool WaitOpponentLayer::setProperty(const std::string& name, const std::string& value) {
    if (name == "label_progress") {
        progressLabelPath = value;
        return true;
    }
    return LayerExt::setProperty(name, value);
}

void WaitOpponentLayer::onEnter() {
    LayerExt::onEnter();
    requestLoading();
}

void WaitOpponentLayer::requestLoading() {
    if (botMode || _closed) {
        return;
    }
    OnlineConnector::shared().loadingReport(kLoaded);
    _hasReported = true;
    // When this fires, requestLoading reports again and arms a new timeout, so silence is met with
    // a report every 3 s.
    scheduleOnce(kTimeoutKey, kReportTimeout, [this](float) { requestLoading(); });
}

void WaitOpponentLayer::responseLoading(bool /*ok*/, int percent) {
    // The level loader's last reports may still be answered: the opponent must hear our own 101 before we go.
    if (botMode || _closed || !_hasReported) {
        return;
    }
    unschedule(kTimeoutKey);
    // Only 101 ends the wait: a reply of 100 shows 100% and the reports go on.
    if (percent == kLoaded) {
        playGame();
        return;
    }
    displayLoadingProgress(percent);
    stopActionByTag(kNextReportTag);
    runAction(engine::callAfter(kReportPace, [this] { requestLoading(); }), kNextReportTag);
}

void WaitOpponentLayer::displayLoadingProgress(int percent) {
    if (progressLabelPath.empty()) {
        return;
    }
    if (auto* label = getNodeByPath<engine::TextInterface>(this, progressLabelPath)) {
        label->setString(fmt::format("{}%", percent));
    }
}

void WaitOpponentLayer::activateBot() {
    // Pending timers can stay, since requestLoading returns at once in this mode. The label's path
    // must be set by now, or the 100% is not shown.
    botMode = true;
    displayLoadingProgress(kBotPercent);
}

void WaitOpponentLayer::playGame() {
    if (_closed) {
        return;
    }
    // Set before anything else, so that a call made again from disappearance() or the callback
    // returns at once.
    _closed = true;
    unschedule(kTimeoutKey);
    stopActionByTag(kNextReportTag);
    // Holds the layer through disappearance(), as _onClosed is still read after it.
    const IntrusivePtr<WaitOpponentLayer> keepAlive(this);
    disappearance();
    if (const auto onClosed = std::exchange(_onClosed, nullptr)) {
        onClosed();
    }
}
