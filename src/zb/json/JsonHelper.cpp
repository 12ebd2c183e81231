#include "zb/json/JsonHelper.h"

#include "engine/base/Files.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

namespace JsonHelper {

Json::Value strToJson(const std::string& text) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value value;
    try {
        reader->parse(text.data(), text.data() + text.size(), &value, nullptr);
    } catch (const Json::Exception&) {
        return {}; // nested too deeply
    }
    return value;
}

Json::Value load(const std::string& path) {
    return strToJson(engine::files().read(path).value_or(""));
}

std::string jsonToStr(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

} // namespace JsonHelper
