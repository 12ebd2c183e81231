#pragma once

#include <string>

// The bridges to the services in AdsPlugin's ad lists. The functions named native... are the Java part's answers: they
// may be called on any thread, and do their work on the main one in the next frame.

namespace appodeal {

void showRewardedVideo();
void showInterstitial();
bool isInterstitialAvailable();
bool isRewardedVideoAvailable();
inline void cacheRewardedVideo() {}
inline void cacheInterstitial() {}

void nativeStartVideo();
// Only tells the player: no result follows.
void nativeNoOffersVideo();
void nativeFinishedVideo(bool completed);
void nativeOnInterstitialLoaded(bool loaded);
void nativeOnRewardedVideoLoaded(bool loaded);

} // namespace appodeal

namespace chartboost {

inline void initialisation(const std::string& /*appId*/, const std::string& /*signature*/) {}
void showRewardedVideo();
void showInterstitial();
void showMoreApps();
bool isInterstitialAvailabled();
bool isRewardedVideoAvailabled();

void nativeStartVideo();
void nativeFinishedVideo(bool completed);

} // namespace chartboost

// Simulated, with no Java side: its video shows nothing, starts after a second and succeeds after another.
namespace admob {

inline void init() {}
inline bool isRewardedVideoAvailabled() {
    return true;
}
void showRewardedVideo();
void showInterstitial();

} // namespace admob
