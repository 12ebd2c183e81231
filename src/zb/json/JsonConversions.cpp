#include "zb/json/JsonConversions.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

template <>
rapidjson::Document strTo(std::string_view text) {
    rapidjson::Document document;
    // The text may come from the network: however deep it nests, it must not overflow the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(std::string(text).c_str());
    if (document.HasParseError()) {
        document.SetNull();
    }
    return document;
}

template <>
std::string toStr(const rapidjson::Document& document) {
    return toCompactJson(document);
}

std::string toCompactJson(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}
