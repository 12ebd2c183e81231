#pragma once

#include "zb/text/Conversions.h"

#include <rapidjson/document.h>

// A null document when the text is not JSON.
template <>
rapidjson::Document strTo(std::string_view text);

template <>
std::string toStr(const rapidjson::Document& document);

std::string toCompactJson(const rapidjson::Value& value);
