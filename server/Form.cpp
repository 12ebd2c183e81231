/*
 * Splits a form body into decoded fields and hands them out checked. parse() cuts at "&" and "="
 * before it decodes, so an escaped separator stays part of its value. The readers below it look a
 * field up through find(), directly or by way of each other: an absent field gives nothing from
 * the optional ones and throws from the others, while one out of bounds throws from both.
 */
#include "Form.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::size_t kMaxKeyLength = 32;

// -1 for any other character, so that decode() needs one sign test for a bad digit and for a text
// cut short.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "+" is a space; "%41" is "A"; a "%" without two hex digits is refused. Runs of plain text are copied whole, as
// snapshots are long and mostly plain.
std::string decode(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t plainEnd = i;
        while (plainEnd < text.size() && text[plainEnd] != '%' && text[plainEnd] != '+') {
            ++plainEnd;
        }
        result.append(text.substr(i, plainEnd - i));
        i = plainEnd;
        if (i == text.size()) {
            break;
        }
        if (text[i] == '+') {
            result += ' ';
            ++i;
            continue;
        }
        // In "%4" the size is 2, so i + 2 is outside and both digits become -1. In "%41" they are
        // 4 and 1: 4 * 16 + 1 = 65, which is "A".
        const int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low < 0) {
            throw RequestError("bad escape in form");
        }
        result += static_cast<char>(high * 16 + low);
        i += 3;
    }
    // Done after decoding, so that "%00" is caught too.
    if (result.find('\0') != std::string::npos) {
        throw RequestError("NUL in form");
    }
    return result;
}

bool isKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyLength) {
        return false;
    }
    for (const char c : key) {
        // Without the cast a negative char would make isalnum() undefined.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
            return false;
        }
    }
    return true;
}

} // namespace

Form Form::parse(std::string_view body) {
    Form form;
    while (!body.empty()) {
        const std::size_t end = body.find('&');
        const std::string_view pair = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        std::string key = decode(pair.substr(0, equals));
        // Only the first "=" divides: "a=b=c" gives "a" the value "b=c", and a bare "a" gives it
        // an empty one.
        std::string value = equals == std::string_view::npos ? std::string() : decode(pair.substr(equals + 1));
        if (!isKey(key)) {
            throw RequestError("bad field name");
        }
        // Keys are compared decoded, so "a=1&%61=2" holds "a" twice.
        if (!form._fields.emplace(std::move(key), std::move(value)).second) {
            throw RequestError("a field given twice");
        }
    }
    return form;
}

const std::string* Form::find(std::string_view key) const {
    const auto found = _fields.find(key);
    return found == _fields.end() ? nullptr : &found->second;
}

std::string Form::text(std::string_view key, std::size_t maxLength) const {
    std::optional<std::string> value = optionalText(key, maxLength);
    if (!value) {
        throw RequestError("missing field " + std::string(key));
    }
    return std::move(*value);
}

std::optional<std::string> Form::optionalText(std::string_view key, std::size_t maxLength) const {
    const std::optional<std::string_view> value = optionalView(key, maxLength);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::optional<std::string_view> Form::optionalView(std::string_view key, std::size_t maxLength) const {
    const std::string* value = find(key);
    if (!value) {
        return std::nullopt;
    }
    // Counts decoded bytes; exactly maxLength still passes.
    if (value->size() > maxLength) {
        throw RequestError("field " + std::string(key) + " is too long");
    }
    return *value;
}

std::int64_t Form::integer(std::string_view key, std::int64_t min, std::int64_t max) const {
    const std::optional<std::int64_t> value = optionalInteger(key, min, max);
    if (!value) {
        throw RequestError("missing field " + std::string(key));
    }
    return *value;
}

std::optional<std::int64_t> Form::optionalInteger(std::string_view key, std::int64_t min, std::int64_t max) const {
    const std::string* text = find(key);
    if (!text) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    // from_chars() takes no leading space or "+", and reports a number too big for 64 bits as an
    // error. The stop test refuses "12x", where it halts at the "x". An empty value is refused
    // even though a missing field is allowed.
    if (text->empty() || error != std::errc() || stop != end || value < min || value > max) {
        throw RequestError("field " + std::string(key) + " is not a number in range");
    }
    return value;
}

double Form::number(std::string_view key, double min, double max) const {
    const std::string* text = find(key);
    if (!text) {
        throw RequestError("missing field " + std::string(key));
    }
    double value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    // from_chars() also reads "inf" and "nan"; a NaN is neither below min nor above max, so the
    // range test alone would let it through.
    if (text->empty() || error != std::errc() || stop != end || !std::isfinite(value) || value < min || value > max) {
        throw RequestError("field " + std::string(key) + " is not a number in range");
    }
    return value;
}
