#pragma once

#include <json/value.h>

#include <string>

// Text and files to and from jsoncpp values.
namespace JsonHelper {

// Malformed text gives as much as could be read: null when it is not JSON at all.
Json::Value strToJson(const std::string& text);
Json::Value load(const std::string& path);
std::string jsonToStr(const Json::Value& value);

} // namespace JsonHelper
