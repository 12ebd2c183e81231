#pragma once

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <string_view>

// Builds one compact JSON object for a reply, member by member. Texts must be valid UTF-8 (see Texts.h).
class JsonObject final {
public:
    JsonObject() { _writer.StartObject(); }

    JsonObject& add(std::string_view key, std::string_view value);
    JsonObject& add(std::string_view key, const char* value) { return add(key, std::string_view(value)); }
    JsonObject& add(std::string_view key, std::int64_t value);
    JsonObject& add(std::string_view key, int value) { return add(key, static_cast<std::int64_t>(value)); }
    JsonObject& add(std::string_view key, double value);
    // A member whose value is `json`, itself already valid JSON.
    JsonObject& addRaw(std::string_view key, std::string_view json);

    // The writer itself, for arrays and nested objects after a key.
    rapidjson::Writer<rapidjson::StringBuffer>& writer() { return _writer; }
    void key(std::string_view key);

    std::string finish();

private:
    rapidjson::StringBuffer _buffer;
    rapidjson::Writer<rapidjson::StringBuffer> _writer{_buffer};
};

// {"result":"ok"} with nothing more, or {"result":"error","message":...}, with "refused" when a reason is given.
std::string okReply();
std::string errorReply(std::string_view message, std::string_view reason = {});
