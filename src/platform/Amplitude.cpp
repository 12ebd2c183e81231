/*
 * Turns an event into a name and a JSON object and hands both to the Amplitude client through
 * Java, provided the player has consented. toJson() writes the entries, and toNumber() decides for
 * each whether it goes as a number or as text.
 */
#include "platform/Amplitude.h"

#include "engine/java/JavaHost.h"
#include "platform/Analytics.h"
#include "platform/AnalyticsServices.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// The empty text reads as 0.
std::optional<float> toNumber(const std::string& text) {
    char* end = nullptr;
    const float number = std::strtof(text.c_str(), &end);
    // The whole text must be used up, and "inf" and "nan" are refused, as JSON has no such
    // numbers. A level "0.3" becomes a number, but "1.2.3" stops after "1.2" and stays text.
    return end == text.c_str() + text.size() && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::string toJson(const ParamCollection& params) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : params) {
        // The name travels as an argument of its own.
        if (key == analytics::paramEventName) {
            continue;
        }
        writer.Key(key.data(), key.size());
        if (const auto number = toNumber(value)) {
            writer.Double(*number);
        } else {
            writer.String(value.data(), value.size());
        }
    }
    writer.EndObject();
    return buffer.GetString();
}

} // namespace

void amplitude::logEvent(const ParamCollection& params) {
    if (!analytics::hasConsent()) {
        return;
    }
    // The order has to follow the Java signature below: the name, then the object.
    const engine::JavaValue arguments[] = {params.get(analytics::paramEventName),
                                           engine::JavaObjectFromText{"org/json/JSONObject", toJson(params)}};
    engine::javaHost().callOnInstance(
        {"com/amplitude/api/Amplitude", "getInstance", "()Lcom/amplitude/api/AmplitudeClient;"}, "logEvent",
        "(Ljava/lang/String;Lorg/json/JSONObject;)V", arguments);
}
