#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

// A small dictionary of texts, ordered by key, with the one-line form "key:value,flag,other:value". It is also used
// directly as the map it is; only set() and parse() expand macros.
class ParamCollection : public std::map<std::string, std::string, std::less<>> {
public:
    ParamCollection() = default;
    explicit ParamCollection(std::string_view text) { parse(text); }
    // Values are stored as given; a key given twice keeps its first value.
    ParamCollection(std::initializer_list<value_type> pairs) : map(pairs) {}

    // Adds the items of a text form, replacing entries of the same keys. No white space is trimmed.
    void parse(std::string_view text);
    // A comma inside a value is written as the byte 0x01, which parse() reads back.
    std::string string() const;

    std::string get(std::string_view key, std::string_view defaultValue = {}) const;
    bool isExist(std::string_view key) const { return contains(key); }
    void set(std::string_view key, std::string_view value, bool overwrite = true);
};
