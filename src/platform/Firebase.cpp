/*
 * Sends events and config requests to one Java class, and turns its answers into notifications of
 * three observers. Each answer is handed to the main thread first, so subscribers run there
 * whichever Java thread spoke.
 */
#include "platform/Firebase.h"

#include "engine/base/Scheduler.h"
#include "platform/AnalyticsServices.h"

namespace firebase {

decltype(remoteConfigSetValue) remoteConfigSetValue;
decltype(remoteConfigFinished) remoteConfigFinished;
decltype(remoteConfigFailed) remoteConfigFailed;

void logEvent(const ParamCollection& params) {
    if (!analytics::hasConsent()) {
        return;
    }
    JavaBind(package, classname, "logEvent", "%s").call(params.string());
}

void requestRemoteConfig() {
    JavaBind(package, classname, "requestRemoteConfig").call();
}

void firebaseSetValue(const std::string& key, const std::string& value) {
    // The strings are captured by copy, since the caller's references may be gone by the time the
    // task runs.
    engine::scheduler().runOnMainThread([key, value] { remoteConfigSetValue.pushevent(key, value); });
}

void firebaseRemoteConfigFinished() {
    engine::scheduler().runOnMainThread([] { remoteConfigFinished.pushevent(); });
}

void firebaseRemoteConfigFailed() {
    engine::scheduler().runOnMainThread([] { remoteConfigFailed.pushevent(); });
}

} // namespace firebase
