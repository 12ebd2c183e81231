#pragma once

#include "zb/ObServer.h"
#include "zb/ParamCollection.h"
#include "zb/Singlton.h"
#include "zb/text/Conversions.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Stands between the game and the ad and analytics services. For each kind of work it keeps the services in the order
// in which they are tried. Main thread only. Screens ask for a video through RewardedVideo, and report events through
// the functions of Analytics.h.
class AdsPlugin final : public Singlton<AdsPlugin> {
public:
    enum class Service { none, chartboost, flurry, amplitude, firebase, facebook, appodeal, tenjin, admob };
    enum class Type { interstitial, rewardedVideo, statistic };
    enum class Result { showed, failed, canceled };

    void onCreate() override;

    // Appends to the type's list, even a service that is on it already.
    void use(Type type, Service service) { _serviceLists[type].push_back(service); }
    void use(Type type, const std::string& name);
    void reset(Type type, Service service) { _serviceLists[type] = {service}; }

    // Adds the device's "uid" and hands the event to each statistic service that may have it.
    void sendStatistic_(const ParamCollection& params);
    // By the setting "statisticEventsWhitelist": "service:event,event;service:event". A service that it does not name
    // may have every event.
    bool isEventAllowed(Service service, const std::string& event) const;

    bool isInterstitialAvailabled() const;
    bool isVideoAvailabled() const;
    // `place` names the asking screen, for analytics. When no service has a video, the finished observers hear false
    // before this returns.
    void showVideo(const std::string& place);
    void showInterstitialBanner();
    void oguryAnswer(bool accepted);

    // What the services report.
    void onVideoStarted();
    void onVideoFinihed(Result result);
    void onVideoNoOffers();
    // Tells the player, in his language, that there is no video to watch just now.
    static void tellNoVideo();
    void onAdvertisementLoaded(Type /*type*/, bool /*loaded*/) {}

    // These hear of a report up to a second late, and of every video, whoever asked for it.
    ObServer<AdsPlugin, std::function<void()>> videoStartedObserver;
    ObServer<AdsPlugin, std::function<void(bool watched)>> videoFinishedObserver;

private:
    enum class Event { finishedOk, finishedFail, started };

    void readWhitelist();
    // Empty for a type without a list.
    std::vector<Service> getServices(Type type) const;

    static bool tryVideo(Service service);
    static bool videoAppodeal();
    static bool videoChartboost();
    static bool videoAdmob();
    void countVideo();

    void enqueue(Event event);
    void update(float dt);

    std::map<Type, std::vector<Service>> _serviceLists;
    std::map<Service, std::set<std::string>> _statisticWhitelist;
    std::optional<bool> _statisticEnabled; // settled by the first event
    std::mutex _eventMutex;
    std::deque<Event> _eventQueue;
};

// An unknown name is `none`.
template <>
AdsPlugin::Service strTo(std::string_view text);
template <>
std::string toStr(const AdsPlugin::Type& type);
