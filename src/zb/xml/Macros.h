#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The one table of values that data files refer to as "##name##". An entry stays until it is erased, also when a
// description set it.
namespace xmlLoader::macros {

// The value is stored as given; references inside it are expanded where it is used.
void set(std::string_view name, std::string_view value);
// The name itself when it is not set.
std::string get(std::string_view name);
bool isExist(std::string_view name);
void erase(std::string_view name);
void clear();

// Expands every reference, to any depth. One that is not set becomes its bare name and is reported missing; the
// expansion of a macro that refers to itself is cut short.
std::string parse(std::string_view text);
// The same in place, and next to free for a text without references.
void expand(std::string& text);

// Sets macros for the length of a scope, typically around a load. Afterwards the names are gone: earlier values are
// not restored.
class [[nodiscard]] Temporal final {
public:
    using Pair = std::pair<std::string, std::string>;

    Temporal(std::initializer_list<Pair> pairs) { setAll(pairs); }
    // From any container of name and value pairs.
    template <class Pairs>
    explicit Temporal(const Pairs& pairs) {
        setAll(pairs);
    }
    Temporal(const Temporal&) = delete;
    Temporal& operator=(const Temporal&) = delete;
    ~Temporal();

private:
    template <class Pairs>
    void setAll(const Pairs& pairs) {
        for (const auto& [name, value] : pairs) {
            set(name, value);
            _names.emplace_back(name);
        }
    }

    std::vector<std::string> _names;
};

} // namespace xmlLoader::macros
