/*
 * Files the launcher's names and values in one map, shared by the whole program and searched by
 * name.
 */
#include "app/AppArguments.h"

AppArguments AppArguments::inst;

void AppArguments::parse(int argc, const char* const* argv) {
    for (int index = 1; index + 1 < argc; index += 2) {
        _values[argv[index]] = argv[index + 1];
    }
}

std::string AppArguments::get(std::string_view name) const {
    const auto found = _values.find(name);
    return found != _values.end() ? found->second : std::string();
}
