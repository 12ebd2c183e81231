package org.json;

/** Keeps its text unparsed. */
public final class JSONObject {
    public final String text;

    public JSONObject(String text) {
        this.text = text;
    }
}
