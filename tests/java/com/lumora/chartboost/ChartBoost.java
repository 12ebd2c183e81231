package com.lumora.chartboost;

import probe.Probe;

/** Has videos, which are broken off, and interstitials. */
public final class ChartBoost {
    private static native void nativeStartVideo();
    private static native void nativeFinishedVideo(boolean completed);

    public static boolean rewardedVideoAvailabled() {
        return true;
    }

    public static boolean interstitialAvailabled() {
        return true;
    }

    public static void showRewardedVideo() {
        Probe.onOwnThread(() -> {
            nativeStartVideo();
            nativeFinishedVideo(false);
        });
    }

    public static void showInterstitial() {
        Probe.note("interstitial");
    }

    public static void showMoreApps() {
        Probe.note("more apps");
    }
}
