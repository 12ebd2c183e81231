/*
 * Forwards requests to show an ad, or to ask whether one is ready, to the Java classes of two
 * services, and carries their answers back. The answers arrive in the native functions, which post
 * them to the main thread, where AdsPlugin takes them; both bridges share the same post helpers.
 * The admob part has no Java behind it: it plays a rewarded video as a timed sequence of actions
 * that calls the same AdsPlugin handlers directly.
 */
#include "platform/AdServices.h"

#include "app/MainThreadFunc.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "platform/AdsPlugin.h"
#include "platform/JavaBind.h"

namespace {

constexpr float kSimulatedStepSeconds = 1;

JavaBind bindAppodeal(std::string_view method) {
    return {"com.lumora.appodeal", "AdsPlugin", method};
}

JavaBind bindChartboost(std::string_view method) {
    return {"com.lumora.chartboost", "ChartBoost", method};
}

void postStart() {
    MainThreadFunc::shared().post([] { AdsPlugin::shared().onVideoStarted(); });
}

void postFinish(bool completed) {
    // Java reports only yes or no, so Result::canceled never comes this way. The lambda below
    // keeps its own copy of the result, as it runs after this function has returned.
    const auto result = completed ? AdsPlugin::Result::showed : AdsPlugin::Result::failed;
    MainThreadFunc::shared().post([result] { AdsPlugin::shared().onVideoFinihed(result); });
}

void postLoaded(AdsPlugin::Type type, bool loaded) {
    MainThreadFunc::shared().post([type, loaded] { AdsPlugin::shared().onAdvertisementLoaded(type, loaded); });
}

} // namespace

void appodeal::showRewardedVideo() {
    bindAppodeal("playAd").call();
}

void appodeal::showInterstitial() {
    bindAppodeal("showInterstitial").call();
}

bool appodeal::isInterstitialAvailable() {
    // Java finds the method by this text, so the spelling has to match the Java class and not the
    // C++ name.
    return bindAppodeal("isInterstitialAvailabled").call<bool>();
}

bool appodeal::isRewardedVideoAvailable() {
    return bindAppodeal("isVideoAvailabled").call<bool>();
}

void appodeal::nativeStartVideo() {
    postStart();
}

void appodeal::nativeFinishedVideo(bool completed) {
    postFinish(completed);
}

void appodeal::nativeNoOffersVideo() {
    // Goes past onVideoFinihed(), so no event is queued and no video is counted.
    MainThreadFunc::shared().post(&AdsPlugin::tellNoVideo);
}

void appodeal::nativeOnInterstitialLoaded(bool loaded) {
    postLoaded(AdsPlugin::Type::interstitial, loaded);
}

void appodeal::nativeOnRewardedVideoLoaded(bool loaded) {
    postLoaded(AdsPlugin::Type::rewardedVideo, loaded);
}

void chartboost::showRewardedVideo() {
    bindChartboost("showRewardedVideo").call();
}

void chartboost::showInterstitial() {
    bindChartboost("showInterstitial").call();
}

void chartboost::showMoreApps() {
    bindChartboost("showMoreApps").call();
}

bool chartboost::isInterstitialAvailabled() {
    return bindChartboost("interstitialAvailabled").call<bool>();
}

bool chartboost::isRewardedVideoAvailabled() {
    return bindChartboost("rewardedVideoAvailabled").call<bool>();
}

void chartboost::nativeStartVideo() {
    postStart();
}

void chartboost::nativeFinishedVideo(bool completed) {
    postFinish(completed);
}

void admob::showRewardedVideo() {
    engine::logDebug("Playing Ad.");
    // On the overlay, which outlasts scenes: a start without its finish would leave all audio paused.
    const auto player = engine::Node::create();
    engine::director().getOverlay().addChild(player);
    // The start comes after 1 second and the finish after 1 + 1 = 2. The node takes itself off the
    // overlay last, so that no finished showing stays there.
    player->runAction(engine::sequence(
        engine::callAfter(kSimulatedStepSeconds, [] { AdsPlugin::shared().onVideoStarted(); }),
        engine::callAfter(kSimulatedStepSeconds, [] { AdsPlugin::shared().onVideoFinihed(AdsPlugin::Result::showed); }),
        engine::make<engine::RemoveSelf>()));
}

void admob::showInterstitial() {
    engine::logDebug("Showing Interstitial.");
}
