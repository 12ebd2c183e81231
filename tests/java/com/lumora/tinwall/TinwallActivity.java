package com.lumora.tinwall;

import probe.Probe;

/** Logs anyone in. */
public final class TinwallActivity {
    private static native void facebookLoginSuccessed(boolean succeeded);
    private static native void nativeSetPhoneID(String id);

    public static void facebookLogin() {
        Probe.onOwnThread(() -> {
            nativeSetPhoneID("unused");
            facebookLoginSuccessed(true);
        });
    }

    public static String getToken() {
        return "token";
    }

    public static void facebookLogEvent(String event) {
        Probe.note("facebook " + event);
    }

    public static void logEventTenjin(String event) {
        Probe.note("tenjin " + event);
    }
}
