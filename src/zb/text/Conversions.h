#pragma once

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/input/KeyCode.h"
#include "engine/render/BlendFunc.h"
#include "zb/Strech.h"

#include <cstdint>
#include <string>
#include <string_view>

// Every setting, property and saved value is text; these fix what each text means (see docs/data-format.md). None of
// them fails: what cannot be read gives false, zero or white.

// True for exactly "yes", "Yes", "true", "True" and "1".
bool strToBool(std::string_view text);
int strToInt(std::string_view text);
std::int64_t strToInt64(std::string_view text);
// "2..5" draws a random value between the two, anew on every call.
float strToFloat(std::string_view text);
// Whether strToFloat() would draw a random value.
bool isRandomRange(std::string_view text);
// "10x20", with an optional screen prefix and offset: "frame:0.5x0.5add:-10x20".
engine::Vec2 strToPoint(std::string_view text);
engine::Size strToSize(std::string_view text);
// "0x0,100x50"
engine::Rect strToRect(std::string_view text);
// "RRGGBB" and "RRGGBBAA"
engine::Color3B strToColor3B(std::string_view text);
engine::Color4B strToColor4B(std::string_view text);
engine::BlendFunc strToBlendFunc(std::string_view text);
Strech::Mode strToStrechMode(std::string_view text);
Strech strToStrech(std::string_view text);
engine::KeyCode strToKeyCode(std::string_view name);

std::string boolToStr(bool value);
std::string intToStr(int value);
std::string int64ToStr(std::int64_t value);
// With two decimals, and with six.
std::string floatToStr(float value);
std::string floatToStr2(float value);
std::string pointToStr(const engine::Vec2& point);
std::string sizeToStr(const engine::Size& size);
std::string rectToStr(const engine::Rect& rect);
std::string blendFuncToStr(const engine::BlendFunc& blendFunc);
std::string keyCodeToStr(engine::KeyCode code);

// The same by type. A type of the game joins in by specialising the pair beside its own declaration.
template <class T>
T strTo(std::string_view text) = delete;
template <class T>
std::string toStr(const T& value) = delete;

// clang-format off
template <> inline bool strTo(std::string_view text) { return strToBool(text); }
template <> inline int strTo(std::string_view text) { return strToInt(text); }
template <> inline float strTo(std::string_view text) { return strToFloat(text); }
template <> inline std::string strTo(std::string_view text) { return std::string(text); }
template <> inline engine::Vec2 strTo(std::string_view text) { return strToPoint(text); }
template <> inline engine::Size strTo(std::string_view text) { return strToSize(text); }
template <> inline engine::Rect strTo(std::string_view text) { return strToRect(text); }
template <> inline engine::Color3B strTo(std::string_view text) { return strToColor3B(text); }
template <> inline engine::Color4B strTo(std::string_view text) { return strToColor4B(text); }
template <> inline engine::BlendFunc strTo(std::string_view text) { return strToBlendFunc(text); }
template <> inline engine::KeyCode strTo(std::string_view text) { return strToKeyCode(text); }
template <> inline Strech strTo(std::string_view text) { return strToStrech(text); }
template <> inline Strech::Mode strTo(std::string_view text) { return strToStrechMode(text); }

template <> inline std::string toStr(const bool& value) { return boolToStr(value); }
template <> inline std::string toStr(const char& value) { return std::string(1, value); }
template <> inline std::string toStr(const int& value) { return intToStr(value); }
template <> inline std::string toStr(const float& value) { return floatToStr(value); }
template <> inline std::string toStr(const std::string& value) { return value; }
template <> inline std::string toStr(const engine::Vec2& value) { return pointToStr(value); }
template <> inline std::string toStr(const engine::Size& value) { return sizeToStr(value); }
template <> inline std::string toStr(const engine::Rect& value) { return rectToStr(value); }
template <> inline std::string toStr(const engine::BlendFunc& value) { return blendFuncToStr(value); }

// The unsigned types pass through a 32-bit signed int, as saved games have them: 4294967295 is written "-1".
template <> inline unsigned strTo(std::string_view text) { return static_cast<unsigned>(strToInt(text)); }
template <> inline unsigned long strTo(std::string_view text) { return static_cast<unsigned long>(strToInt(text)); }
template <> inline std::string toStr(const unsigned& value) { return intToStr(static_cast<int>(value)); }
template <> inline std::string toStr(const unsigned long& value) { return intToStr(static_cast<int>(value)); }

// The signed ones keep all 64 bits: use std::int64_t for time stamps.
template <> inline long strTo(std::string_view text) { return strToInt64(text); }
template <> inline long long strTo(std::string_view text) { return strToInt64(text); }
template <> inline std::string toStr(const long& value) { return int64ToStr(value); }
template <> inline std::string toStr(const long long& value) { return int64ToStr(value); }
// clang-format on
