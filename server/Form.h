#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// A request that the server refuses. Nothing has changed when it is thrown. It is answered with status 200 and
// {"result":"error"}: the game stops a repeating request at any other status, and a duel with it.
class RequestError final : public std::runtime_error {
public:
    explicit RequestError(const std::string& message) : std::runtime_error(message) {}
    // With a word that the game reads to tell the player why, in the reply's "refused".
    RequestError(const std::string& message, std::string reason)
        : std::runtime_error(message), _reason(std::move(reason)) {}

    const std::string& reason() const { return _reason; }

private:
    std::string _reason;
};

// The fields of a form body (or of a query), decoded. A field given twice, a key or value holding a NUL, or a key
// that is not a short word makes the whole form malformed.
class Form final {
public:
    // Throws RequestError.
    static Form parse(std::string_view body);

    bool has(std::string_view key) const { return _fields.contains(key); }
    // Throw RequestError when the field is missing or out of bounds.
    std::string text(std::string_view key, std::size_t maxLength) const;
    std::int64_t integer(std::string_view key, std::int64_t min, std::int64_t max) const;
    double number(std::string_view key, double min, double max) const;
    std::optional<std::string> optionalText(std::string_view key, std::size_t maxLength) const;
    // The same without a copy, for long fields; valid while the form lives.
    std::optional<std::string_view> optionalView(std::string_view key, std::size_t maxLength) const;
    std::optional<std::int64_t> optionalInteger(std::string_view key, std::int64_t min, std::int64_t max) const;

private:
    const std::string* find(std::string_view key) const;

    std::map<std::string, std::string, std::less<>> _fields;
};
