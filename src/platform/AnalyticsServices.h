#pragma once

#include "platform/JavaBind.h"
#include "zb/ParamCollection.h"

#include <string_view>

// The smaller bridges to analytics services; Amplitude, Firebase and Facebook have files of their own.

namespace analytics {

// Where the consent layer keeps the player's answer.
inline constexpr std::string_view kConsentKey = "gdpr_accepted";

// No event leaves the game before the player has given his consent: every bridge asks this first.
bool hasConsent();

// For the services that testers must not skew: statistics are on, and developer mode is off.
bool isPlayerTraffic();

} // namespace analytics

namespace flurry {

void logEvent(const ParamCollection& params);

} // namespace flurry

namespace tenjin {

inline constexpr std::string_view package = kApplicationPackage;
inline constexpr std::string_view classname = kActivityClass;

inline void init(const std::string& /*key*/) {}
void logEvent(const std::string& event);

} // namespace tenjin

// No service stands behind this one.
namespace metrica {

inline void logEvent(const ParamCollection& /*params*/) {}

} // namespace metrica
