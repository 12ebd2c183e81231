/*
 * Hands each request to a Java method of the class "Utils" by name; the names are plain strings,
 * so the C++ compiler cannot check them.
 */
#include "platform/Utils.h"

#include "platform/JavaBind.h"

namespace {

JavaBind bind(std::string_view method) {
    return {"com.lumora.extensions", "Utils", method};
}

} // namespace

std::string Utils::getUnicalId() {
    return bind("getDeviceId").call<std::string>();
}

bool Utils::isInternetAvailable() {
    return bind("isInternetAvailable").call<bool>();
}

void Utils::showAppInStore() {
    bind("openStorePage").call();
}

std::string Utils::getAppVersion() {
    return bind("getVersionName").call<std::string>();
}
