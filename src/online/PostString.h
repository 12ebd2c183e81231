#pragma once

#include <string>
#include <string_view>

// A form body for the game server: fields joined by "&", keys and values encoded as a form's are. Values that must
// not reach a log are kept out of the redacted copy.
class PostString final : public std::string {
public:
    PostString& set(std::string_view key, std::string_view value);
    PostString& set(std::string_view key, int value);
    // The same field, shown as "*" in redacted().
    PostString& setSecret(std::string_view key, std::string_view value);

    // The body as a log may show it.
    const std::string& redacted() const { return _redacted; }

    static std::string encode(std::string_view text);

private:
    void append(std::string_view key, std::string_view value, std::string_view shown);

    std::string _redacted;
};
