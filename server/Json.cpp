/*
 * Writes a reply as text, member by member: an add puts down the name, then the value, and returns
 * the object so that calls chain until finish closes it and copies the text out.
 */
#include "Json.h"

JsonObject& JsonObject::add(std::string_view name, std::string_view value) {
    key(name);
    _writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, std::int64_t value) {
    key(name);
    _writer.Int64(value);
    return *this;
}

JsonObject& JsonObject::add(std::string_view name, double value) {
    key(name);
    _writer.Double(value);
    return *this;
}

JsonObject& JsonObject::addRaw(std::string_view name, std::string_view json) {
    key(name);
    // RawValue copies the text in without parsing it, so malformed JSON here would spoil the whole
    // reply.
    _writer.RawValue(json.data(), json.size(), rapidjson::kObjectType);
    return *this;
}

void JsonObject::key(std::string_view name) {
    _writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}

// Closes the outer object, so call it once, after the last member.
std::string JsonObject::finish() {
    _writer.EndObject();
    return std::string(_buffer.GetString(), _buffer.GetSize());
}

std::string okReply() {
    return JsonObject().add("result", "ok").finish();
}

std::string errorReply(std::string_view message, std::string_view reason) {
    JsonObject reply;
    reply.add("result", "error").add("message", message);
    if (!reason.empty()) {
        reply.add("refused", reason);
    }
    return reply.finish();
}
