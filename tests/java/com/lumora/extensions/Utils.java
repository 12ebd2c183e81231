package com.lumora.extensions;

import probe.Probe;

/** A device that is online and does not know its version. */
public final class Utils {
    public static String getDeviceId() {
        return "phone";
    }

    public static String getVersionName() {
        return null;
    }

    public static boolean isInternetAvailable() {
        return true;
    }

    public static void openStorePage() {
        Probe.note("store");
    }
}
