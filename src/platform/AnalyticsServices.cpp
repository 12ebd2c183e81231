#include "platform/AnalyticsServices.h"

#include "devtools/CheatNode.h"
#include "zb/Config.h"

bool analytics::isPlayerTraffic() {
    return Config::shared().get<bool>("useStatistic") && !CheatNode::isDeveloperMode();
}

void flurry::logEvent(const ParamCollection& params) {
    if (analytics::isPlayerTraffic()) {
        JavaBind("com.lumora.flurry", "Flurry", "logEvent", "%s").call(params.string());
    }
}

void tenjin::logEvent(const std::string& event) {
    JavaBind(package, classname, "logEventTenjin", "%s").call(event);
}
