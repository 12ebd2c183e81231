/*
 * Checks how AdsPlugin picks among the services registered for videos, interstitials and
 * statistics, and how RewardedVideo ties one request to the screen that made it. The platform's
 * answers are scripted in _answers, and takeCalls() gives the native calls made since it was last
 * asked. The later tests play the native side themselves: they report start and finish, let time
 * pass for the result to arrive, and compare what the screen heard.
 */
#include "platform/AdServices.h"
#include "platform/RewardedVideo.h"
#include "unit/platform/PlatformTest.h"
#include "zb/nodes/LayerExt.h"
#include "zb/ui/AudioEngine.h"

using testing::ElementsAre;
using testing::IsEmpty;
using Ads = PlatformTest;

// Services are asked in the order of use(). Chartboost has no video at first, so Appodeal's is
// played; once Chartboost has one, it wins although Appodeal still has its own.
TEST_F(Ads, OnlyTheFirstServiceWithAVideoShowsIt) {
    AdsPlugin& ads = AdsPlugin::shared();
    EXPECT_FALSE(ads.isVideoAvailabled());
    ads.use(Type::rewardedVideo, Service::chartboost);
    ads.use(Type::rewardedVideo, Service::appodeal);
    ads.use(Type::statistic, Service::flurry);
    _answers["AdsPlugin.isVideoAvailabled"] = true;
    ads.showVideo("shop");
    EXPECT_THAT(takeCalls(),
                ElementsAre("AdsPlugin.playAd", "Flurry.logEvent ad_availabled:yes,event:ads_video_request,"
                                                "inet_enabled:no,place:shop,player_progress:0,uid:ab12"));

    // Without a statistics service the request is not logged, so the second list holds the show
    // call alone.
    ads.reset(Type::statistic, Service::none);
    _answers["ChartBoost.rewardedVideoAvailabled"] = true;
    ads.showVideo("shop");
    EXPECT_THAT(takeCalls(), ElementsAre("ChartBoost.showRewardedVideo"));
}

TEST_F(Ads, InterstitialsStopOnlyAtAChartboostThatHasOne) {
    // Appodeal shows its interstitial without ending the search, so it appears twice while
    // Chartboost has none. When Chartboost has one, the third service is not reached.
    for (const Service service : {Service::appodeal, Service::chartboost, Service::appodeal}) {
        AdsPlugin::shared().use(Type::interstitial, service);
    }
    AdsPlugin::shared().showInterstitialBanner();
    EXPECT_THAT(takeCalls(), ElementsAre("AdsPlugin.showInterstitial", "AdsPlugin.showInterstitial"));
    _answers["ChartBoost.interstitialAvailabled"] = true;
    AdsPlugin::shared().showInterstitialBanner();
    EXPECT_THAT(takeCalls(), ElementsAre("AdsPlugin.showInterstitial", "ChartBoost.showInterstitial"));
}

TEST_F(Ads, FailedVideosCountTowardsTheMilestones) {
    AdsPlugin::shared().use(Type::statistic, Service::tenjin);
    // 45 goes past the last expected mark, so the list also proves that 25, 30, 35 and 45 give
    // none.
    for (int count = 0; count < 45; ++count) {
        AdsPlugin::shared().onVideoFinihed(AdsPlugin::Result::failed);
    }
    Texts milestones;
    for (const std::string& call : takeCalls()) {
        if (const auto at = call.find("AdsNumber"); at != std::string::npos) {
            milestones.push_back(call.substr(at));
        }
    }
    EXPECT_THAT(milestones, ElementsAre("AdsNumber5", "AdsNumber10", "AdsNumber15", "AdsNumber20", "AdsNumber40"));
}

TEST_F(Ads, ASceneChangeDuringTheSimulatedVideoDoesNotLeaveTheAudioPaused) {
    engine::audio().setSilent(true);
    AudioEngine::shared().playMusic("audio/music/title.mp3");
    const auto getMusicState = [] { return engine::audio().getState(AudioEngine::shared().getMusicId()); };
    admob::showRewardedVideo();
    pass(1.5f);
    EXPECT_EQ(getMusicState(), engine::Audio::State::Paused);
    // The video is still running here. Were its end tied to the old scene, the music would stay
    // paused.
    engine::director().replaceScene(engine::Scene::create());
    pass(1);
    EXPECT_EQ(getMusicState(), engine::Audio::State::Playing);
}

class VideoRequest : public PlatformTest {
protected:
    struct Screen final : LayerExt {
        // Belongs to the screen, so the request ends when the screen is destroyed.
        RewardedVideo video;
    };

    VideoRequest() {
        loadSheets();
        AdsPlugin::shared().use(Type::rewardedVideo, Service::appodeal);
        _answers["AdsPlugin.isVideoAvailabled"] = true;
    }

    // The scene owns the layer. The returned pointer is good only until the layer is removed.
    Screen* open() {
        const auto screen = engine::create<Screen>();
        _scene->pushLayer(screen);
        return screen;
    }
    void ask(Screen* screen) {
        screen->video.show(
            screen, "test", [this](bool watched) { _heard.push_back(toStr(watched)); },
            [this] { _heard.push_back("started"); });
    }
    // The result is not heard inside the native callback, so time has to pass before a test looks
    // at _heard.
    void playVideo() {
        appodeal::nativeStartVideo();
        appodeal::nativeFinishedVideo(true);
        pass(1.1f);
    }

    Texts _heard;
};

TEST_F(VideoRequest, BlocksTheScreenAndHearsOneResult) {
    Screen* screen = open();
    ask(screen);
    // A second request while the first is pending is dropped: one playAd, and later one result.
    ask(screen);
    EXPECT_THAT(takeCalls(), ElementsAre("AdsPlugin.playAd"));
    EXPECT_FALSE(screen->isRunning());
    playVideo();
    EXPECT_TRUE(screen->isRunning());
    playVideo();
    EXPECT_THAT(_heard, ElementsAre("started", "yes"));
}

TEST_F(VideoRequest, AFailureAtOnceBlocksNothingEvenWhenAskedFromAResult) {
    _answers["AdsPlugin.isVideoAvailabled"] = false;
    Screen* screen = open();
    // The first failure's callback asks again, and that request fails at once too. Its "no" is the
    // one recorded, and no "started" comes before it.
    screen->video.show(screen, "test", [&](bool) { ask(screen); });
    EXPECT_THAT(_heard, ElementsAre("no"));
    EXPECT_TRUE(screen->isRunning());
    EXPECT_EQ(getMessage(), "There is no reward break to take just now. Please try again later.");
}

TEST_F(VideoRequest, TheResultMayCloseTheScreen) {
    _answers["AdsPlugin.isVideoAvailabled"] = false;
    Screen* screen = open();
    const engine::WeakPtr watch(screen);
    screen->video.show(screen, "test", [screen](bool) { screen->removeFromParent(); });
    pass(0.1f);
    EXPECT_FALSE(watch);
    EXPECT_TRUE(_stage->isRunning());
}

TEST_F(VideoRequest, LetsGoWhenTheScreenDoes) {
    Screen* screen = open();
    ask(screen);
    screen->removeFromParent();
    playVideo();
    EXPECT_THAT(_heard, IsEmpty());
    EXPECT_TRUE(_stage->isRunning());
}

TEST_F(VideoRequest, ALateResultGoesToTheLatestRequestOnly) {
    Screen* first = open();
    first->video.show(first, "test", [](bool) { ADD_FAILURE() << "paid for another screen's video"; });
    // After 11 seconds without a start the screen is let go, though its video may still come. By
    // then the second screen has asked, and the result must go there.
    pass(11);
    EXPECT_TRUE(first->isRunning());
    ask(open());
    pass(30);
    playVideo();
    EXPECT_THAT(_heard, ElementsAre("started", "yes"));
}
