package com.amplitude.api;

import org.json.JSONObject;
import probe.Probe;

/** Notes its events. */
public final class AmplitudeClient {
    public void logEvent(String name, JSONObject properties) {
        Probe.note("amplitude " + name + " " + properties.text);
    }
}
