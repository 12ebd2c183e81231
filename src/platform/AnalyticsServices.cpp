/*
 * Holds the checks that decide whether an event may leave the game, and the two small bridges that
 * ask them before calling Java.
 */
#include "platform/AnalyticsServices.h"

#include "devtools/CheatNode.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"

bool analytics::hasConsent() {
    // Looked up for each event, so a changed answer counts from the next one.
    return UserData::shared().get<bool>(kConsentKey);
}

bool analytics::isPlayerTraffic() {
    return hasConsent() && Config::shared().get<bool>("useStatistic") && !CheatNode::isDeveloperMode();
}

void flurry::logEvent(const ParamCollection& params) {
    if (analytics::isPlayerTraffic()) {
        JavaBind("com.lumora.flurry", "Flurry", "logEvent", "%s").call(params.string());
    }
}

void tenjin::logEvent(const std::string& event) {
    if (!analytics::hasConsent()) {
        return;
    }
    // Only the name is sent, without the event's other entries.
    JavaBind(package, classname, "logEventTenjin", "%s").call(event);
}
