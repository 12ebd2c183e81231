#pragma once

#include <map>
#include <string>
#include <string_view>

// The launcher's arguments, as pairs of a name ("-root") and a value. On a phone it stays empty.
class AppArguments final {
public:
    static AppArguments inst;

    // Skips the program's name. An unpaired last entry is ignored, and a later pair replaces an earlier one.
    void parse(int argc, const char* const* argv);

    bool has(std::string_view name) const { return _values.contains(name); }
    // Empty when absent.
    std::string get(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> _values;
};
