#pragma once

#include "zb/Singlton.h"

#include <functional>
#include <string>

// Local notifications. No service stands behind them yet: leave is always granted, and nothing is shown.
class NotificationsPlugin final : public Singlton<NotificationsPlugin> {
public:
    void requestAuthorization(const std::function<void(bool granted)>& callback) {
        if (callback) {
            callback(true);
        }
    }
    void show(const std::string& /*title*/, const std::string& /*text*/, int /*delaySeconds*/, int /*id*/) {}
    void cancel(int /*id*/) {}
    void setBadge(int /*count*/) {}
};
