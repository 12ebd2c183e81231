#pragma once

#include "platform/JavaBind.h"
#include "zb/ObServer.h"
#include "zb/ParamCollection.h"

#include <functional>
#include <string>

// Analytics events, and the remote configuration that overrides A/B tests.
namespace firebase {

inline constexpr std::string_view package = kApplicationPackage;
inline constexpr std::string_view classname = "FirebaseImpl";

void logEvent(const ParamCollection& params);

// The answer comes later, on the main thread: the values, and then finished or failed. It may never come.
void requestRemoteConfig();

extern ObServer<void, std::function<void(const std::string& key, const std::string& value)>> remoteConfigSetValue;
extern ObServer<void, std::function<void()>> remoteConfigFinished;
extern ObServer<void, std::function<void()>> remoteConfigFailed;

// The Java part's answers, from any thread.
void firebaseSetValue(const std::string& key, const std::string& value);
void firebaseRemoteConfigFinished();
void firebaseRemoteConfigFailed();

} // namespace firebase
