/*
 * Keeps the lists of services and passes statistic events on to them. onCreate() reads the
 * whitelist and starts the update that delivers video reports every second. An event goes through
 * sendStatistic_(), which checks the global switch, adds the device's id and then offers the event
 * to the listed services in order, each behind its own whitelist.
 */
#include "platform/AdsPlugin.h"

#include "engine/base/Scheduler.h"
#include "platform/Amplitude.h"
#include "platform/Analytics.h"
#include "platform/AnalyticsServices.h"
#include "platform/Firebase.h"
#include "platform/Utils.h"
#include "zb/Config.h"
#include "zb/text/Strings.h"

namespace {

constexpr float kDeliverySeconds = 1;

} // namespace

template <>
AdsPlugin::Service strTo(std::string_view text) {
    using Service = AdsPlugin::Service;
    static constexpr std::pair<std::string_view, Service> kNames[] = {
        {"chartboost", Service::chartboost}, {"appodeal", Service::appodeal}, {"flurry", Service::flurry},
        {"amplitude", Service::amplitude},   {"firebase", Service::firebase}, {"facebook", Service::facebook},
        {"tenjin", Service::tenjin},         {"admob", Service::admob},
    };
    for (const auto& [name, service] : kNames) {
        // The match is exact, case included: "Appodeal" gives none.
        if (name == text) {
            return service;
        }
    }
    return Service::none;
}

template <>
std::string toStr(const AdsPlugin::Type& type) {
    switch (type) {
    case AdsPlugin::Type::interstitial: return "interstitial";
    case AdsPlugin::Type::rewardedVideo: return "rewardedVideo";
    case AdsPlugin::Type::statistic: return "statistic";
    }
    return "unknown";
}

void AdsPlugin::onCreate() {
    readWhitelist();
    engine::scheduler().schedule(this, "adsplugin_updater", kDeliverySeconds, [this](float dt) { update(dt); });
}

void AdsPlugin::use(Type type, const std::string& name) {
    // An unknown name is still appended, as none, which the statistic and video loops pass over.
    use(type, strTo<Service>(name));
}

std::vector<AdsPlugin::Service> AdsPlugin::getServices(Type type) const {
    const auto list = _serviceLists.find(type);
    // Callers loop over a copy, so a use() or reset() during the loop does not disturb it.
    return list != _serviceLists.end() ? list->second : std::vector<Service>();
}

void AdsPlugin::readWhitelist() {
    std::vector<std::string> entries;
    split(entries, Config::shared().get("statisticEventsWhitelist"), ';');
    for (const std::string& entry : entries) {
        // front() and back() below need at least one part, so an entry without text is left out.
        if (entry.empty()) {
            continue;
        }
        std::vector<std::string> parts;
        split(parts, entry, ':');
        std::vector<std::string> events;
        split(events, parts.back());
        // insert() adds to what an earlier entry left: "tenjin:level_finish;tenjin:use_card"
        // allows tenjin both events.
        _statisticWhitelist[strTo<Service>(parts.front())].insert(events.begin(), events.end());
    }
}

bool AdsPlugin::isEventAllowed(Service service, const std::string& event) const {
    const auto allowed = _statisticWhitelist.find(service);
    return allowed == _statisticWhitelist.end() || allowed->second.contains(event);
}

void AdsPlugin::sendStatistic_(const ParamCollection& params) {
    // Read at the first event and then kept, so a later change of the setting is not noticed here.
    if (!_statisticEnabled.has_value()) {
        _statisticEnabled = Config::shared().get<bool>("useStatistic");
    }
    if (!*_statisticEnabled) {
        return;
    }

    // The caller's collection is const, so the id goes into a copy.
    ParamCollection event = params;
    event["uid"] = Utils::getUnicalId();
    const std::string name = event.get(analytics::paramEventName);
    for (const Service service : getServices(Type::statistic)) {
        if (!isEventAllowed(service, name)) {
            continue;
        }
        switch (service) {
        case Service::flurry: flurry::logEvent(event); break;
        case Service::amplitude: amplitude::logEvent(event); break;
        case Service::firebase: firebase::logEvent(event); break;
        case Service::tenjin: tenjin::logEvent(name); break;
        // A listed service without a case here, such as facebook, gets nothing.
        default: break;
        }
    }
}
