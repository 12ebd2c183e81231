package com.lumora.flurry;

import probe.Probe;

/** Notes its events. */
public final class Flurry {
    public static void logEvent(String event) {
        Probe.note("flurry " + event);
    }
}
