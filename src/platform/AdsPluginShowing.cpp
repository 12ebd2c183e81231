/*
 * Chooses the service that shows an ad and handles what is reported about videos. showVideo()
 * tries the listed services in order until one starts a video. The reports come back through
 * onVideoStarted() and onVideoFinihed(), which switch the music at once but only queue an event
 * for the observers. update() empties that queue once a second and tells the observers, in the
 * order of the reports. A finish also sends its result to analytics and raises the player's video
 * count.
 */
#include "platform/AdsPlugin.h"

#include "engine/widgets/MessageBox.h"
#include "platform/AdServices.h"
#include "platform/Analytics.h"
#include "platform/Utils.h"
#include "playerdata/UserData.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/Language.h"

#include <algorithm>

namespace {

using Service = AdsPlugin::Service;

int getLevelsPassed() {
    return UserData::shared().get<int>("level_passed");
}

analytics::AdsResult toAnalytics(AdsPlugin::Result result) {
    switch (result) {
    case AdsPlugin::Result::failed: return analytics::AdsResult::failed;
    case AdsPlugin::Result::canceled: return analytics::AdsResult::canceled;
    default: return analytics::AdsResult::showed;
    }
}

} // namespace

bool AdsPlugin::isInterstitialAvailabled() const {
    // Java is asked only about services on the list, and no further once one has an ad. Admob
    // counts as ready without being asked.
    return std::ranges::any_of(getServices(Type::interstitial), [](Service service) {
        return service == Service::admob || (service == Service::appodeal && appodeal::isInterstitialAvailable()) ||
               (service == Service::chartboost && chartboost::isInterstitialAvailabled());
    });
}

bool AdsPlugin::isVideoAvailabled() const {
    return std::ranges::any_of(getServices(Type::rewardedVideo), [](Service service) {
        return service == Service::admob || (service == Service::appodeal && appodeal::isRewardedVideoAvailable()) ||
               (service == Service::chartboost && chartboost::isRewardedVideoAvailabled());
    });
}

void AdsPlugin::showVideo(const std::string& place) {
    // Without a list for videos, nobody is told and no request is sent to analytics.
    if (!_serviceLists.contains(Type::rewardedVideo)) {
        return;
    }
    // The observers may destroy whatever holds the text.
    const std::string asker = place;
    // tryVideo() also starts the video, and any_of stops at the first true, so at most one service
    // plays. With appodeal before chartboost, chartboost is asked only when appodeal has nothing.
    if (!std::ranges::any_of(getServices(Type::rewardedVideo), tryVideo)) {
        // No service will report back in this case, so the observers are told directly and not
        // through the queue.
        videoFinishedObserver.pushevent(false);
        tellNoVideo();
    }
    // Sent whether or not a video was found.
    analytics::monetisation::ads_video_request(isVideoAvailabled(), Utils::isInternetAvailable(), asker,
                                               getLevelsPassed());
}

bool AdsPlugin::tryVideo(Service service) {
    // videoAppodeal() only asks, so the showing is done here; the chartboost and admob helpers ask
    // and show in one. Any other service ends as false, and the search goes on.
    if (service == Service::appodeal && videoAppodeal()) {
        appodeal::showRewardedVideo();
        return true;
    }
    return (service == Service::chartboost && videoChartboost()) || (service == Service::admob && videoAdmob());
}

bool AdsPlugin::videoAppodeal() {
    return appodeal::isRewardedVideoAvailable();
}

bool AdsPlugin::videoChartboost() {
    const bool isAvailable = chartboost::isRewardedVideoAvailabled();
    if (isAvailable) {
        chartboost::showRewardedVideo();
    }
    return isAvailable;
}

bool AdsPlugin::videoAdmob() {
    const bool isAvailable = admob::isRewardedVideoAvailabled();
    if (isAvailable) {
        admob::showRewardedVideo();
    }
    return isAvailable;
}

void AdsPlugin::showInterstitialBanner() {
    for (const Service service : getServices(Type::interstitial)) {
        if (service == Service::appodeal) {
            appodeal::showInterstitial();
        } else if (service == Service::admob) {
            admob::showInterstitial();
        } else if (service == Service::chartboost && chartboost::isInterstitialAvailabled()) {
            chartboost::showInterstitial();
            return;
        }
    }
}

void AdsPlugin::oguryAnswer(bool accepted) {
    if (!accepted) {
        showInterstitialBanner();
    }
}

void AdsPlugin::onVideoStarted() {
    enqueue(Event::started);
    AudioEngine::shared().pauseBackgroundMusic();
}

void AdsPlugin::onVideoFinihed(Result result) {
    // The music returns now and does not wait for update(), which may be up to a second away.
    AudioEngine::shared().resumeBackgroundMusic();
    // Observers hear a canceled video as not watched, while analytics below still gets it as
    // canceled.
    enqueue(result == Result::showed ? Event::finishedOk : Event::finishedFail);
    analytics::monetisation::ads_video_result(isVideoAvailabled(), Utils::isInternetAvailable(), getLevelsPassed(),
                                              toAnalytics(result));
    countVideo();
}

void AdsPlugin::onVideoNoOffers() {
    tellNoVideo();
    onVideoFinihed(Result::failed);
}

// Over whatever screen asked, which goes on as it was.
void AdsPlugin::tellNoVideo() {
    const Language& language = Language::shared();
    engine::showMessageBox(language.string("novideoads_now"), language.string("novideoads_title"));
}

// Failed videos count too.
void AdsPlugin::countVideo() {
    UserData::shared().incremenPlayedRewardedVideoCount();
    // The count already includes this video: the fifth sends "AdsNumber5", the sixth sends
    // nothing. The number is part of the name, so a whitelist has to name each such event in full.
    if (const int count = UserData::shared().getPlayedRewardedVideoCount(); analytics::isMilestone(count)) {
        sendStatistic_({{analytics::paramEventName, "AdsNumber" + toStr(count)}});
    }
}

void AdsPlugin::enqueue(Event event) {
    const std::lock_guard lock(_eventMutex);
    _eventQueue.push_back(event);
}

void AdsPlugin::update(float) {
    std::deque<Event> events;
    {
        const std::lock_guard lock(_eventMutex);
        // The swap keeps the lock short and frees it before the observers run. An observer that
        // causes a new report can then enqueue() it without blocking on this mutex; it is
        // delivered by the next update.
        events.swap(_eventQueue);
    }
    for (const Event event : events) {
        if (event == Event::started) {
            videoStartedObserver.pushevent();
        } else {
            videoFinishedObserver.pushevent(event == Event::finishedOk);
        }
    }
}
