package com.amplitude.api;

/** Has no client until it is started. */
public final class Amplitude {
    private static AmplitudeClient client;

    public static void start() {
        client = new AmplitudeClient();
    }

    public static AmplitudeClient getInstance() {
        return client;
    }
}
