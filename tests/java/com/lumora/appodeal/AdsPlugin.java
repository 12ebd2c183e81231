package com.lumora.appodeal;

import probe.Probe;

/** Has videos, which are watched to the end, and no interstitials. */
public final class AdsPlugin {
    private static native void nativeStartVideo();
    private static native void nativeNoOffersVideo();
    private static native void nativeFinishedVideo(boolean completed);
    private static native void nativeOnInterstitialLoaded(boolean loaded);
    private static native void nativeOnRewardedVideoLoaded(boolean loaded);

    public static boolean isVideoAvailabled() {
        return true;
    }

    public static boolean isInterstitialAvailabled() {
        return false;
    }

    public static void playAd() {
        Probe.onOwnThread(() -> {
            nativeOnRewardedVideoLoaded(true);
            nativeStartVideo();
            nativeFinishedVideo(true);
        });
    }

    public static void showInterstitial() {
        Probe.onOwnThread(() -> {
            nativeOnInterstitialLoaded(false);
            nativeNoOffersVideo();
        });
    }
}
