package com.lumora.tinwall;

import probe.Probe;

/** Gives every kind of answer to one request. */
public final class FirebaseImpl {
    private static native void firebaseSetValue(String key, String value);
    private static native void firebaseRemoteConfigFinished();
    private static native void firebaseRemoteConfigFailed();

    public static void logEvent(String event) {
        Probe.note("firebase " + event);
    }

    public static void requestRemoteConfig() {
        Probe.onOwnThread(() -> {
            firebaseSetValue("castle", "🏰");
            firebaseSetValue("nothing", null);
            firebaseRemoteConfigFinished();
            firebaseRemoteConfigFailed();
        });
    }
}
