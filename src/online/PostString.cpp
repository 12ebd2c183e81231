/*
 * Builds a request body of key=value fields joined by "&", with keys and values percent-encoded,
 * and keeps beside it a redacted copy of the same fields in which a secret's value shows as "*".
 */
#include "online/PostString.h"

#include "zb/text/Conversions.h"

namespace {

bool isUnreserved(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '*';
}

} // namespace

std::string PostString::encode(std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char byte : text) {
        if (isUnreserved(byte)) {
            encoded += byte;
        } else {
            // Where char is signed, a byte such as 0xE9 is negative and its shift would index
            // before the table; as unsigned it gives "%E9".
            const auto value = static_cast<unsigned char>(byte);
            encoded += '%';
            encoded += kHexDigits[value >> 4];
            encoded += kHexDigits[value & 0xF];
        }
    }
    return encoded;
}

PostString& PostString::set(std::string_view key, std::string_view value) {
    append(key, value, value);
    return *this;
}

PostString& PostString::set(std::string_view key, int value) {
    return set(key, toStr(value));
}

PostString& PostString::setSecret(std::string_view key, std::string_view value) {
    append(key, value, "*");
    return *this;
}

void PostString::append(std::string_view key, std::string_view value, std::string_view shown) {
    // The first field goes without "&". Both texts grow together, so testing one serves for both.
    if (!empty()) {
        *this += '&';
        _redacted += '&';
    }
    const std::string field = encode(key) + '=';
    *this += field + encode(value);
    _redacted += field + encode(shown);
}
