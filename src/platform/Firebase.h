#pragma once

#include "zb/ObServer.h"

#include <string>

// PENDING: the bridge. Until then every fetch fails.
namespace firebase {

inline ObServer<void, std::function<void(const std::string& key, const std::string& value)>> remoteConfigSetValue;
inline ObServer<void, std::function<void()>> remoteConfigFinished;
inline ObServer<void, std::function<void()>> remoteConfigFailed;

inline void requestRemoteConfig() {
    remoteConfigFailed.pushevent();
}

} // namespace firebase
