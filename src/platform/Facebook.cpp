/*
 * Passes login, token and event calls to static methods of the Java activity through JavaBind. A
 * login is answered later: facebookLoginSuccessed() posts the result to the main thread, where the
 * callback stored by login() is run.
 */
#include "platform/Facebook.h"

#include "app/MainThreadFunc.h"
#include "platform/AnalyticsServices.h"
#include "platform/JavaBind.h"

namespace facebook {
namespace {

std::function<void(bool)> pendingLoginCallback;

} // namespace

void login(const std::function<void(bool)>& callback) {
    // Stored before Java is asked, so that even a quick answer finds this callback and not an
    // earlier one.
    pendingLoginCallback = callback;
    JavaBind(kApplicationPackage, kActivityClass, "facebookLogin").call();
}

std::string getToken() {
    return JavaBind(kApplicationPackage, kActivityClass, "getToken").call<std::string>();
}

void logEvent(const ParamCollection& params) {
    if (analytics::isPlayerTraffic()) {
        JavaBind(kApplicationPackage, kActivityClass, "facebookLogEvent", "%s").call(params.string());
    }
}

void facebookLoginSuccessed(bool succeeded) {
    MainThreadFunc::shared().post([succeeded] {
        // A copy, as the callback may log in again.
        if (const auto callback = pendingLoginCallback; succeeded && callback) {
            callback(true);
        }
    });
}

} // namespace facebook
