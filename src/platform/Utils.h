#pragma once

#include <string>

// Facts about the device, as the Java part knows them.
class Utils final {
public:
    static std::string getUnicalId();
    static bool isInternetAvailable();
    static void showAppInStore();
    static std::string getAppVersion();
    static std::string getCountryISO() { return "US"; }
};
