/*
 * Runs the creator booked under a name to make an object, and reports names that have none or that
 * make the wrong type.
 */
#include "zb/Factory.h"

#include "engine/base/Diagnostics.h"

IntrusivePtr<engine::Ref> Factory::build(std::string_view name) const {
    const auto entry = _creators.find(name);
    if (entry != _creators.end()) {
        return entry->second();
    }
    engine::reportMissing(engine::Missing::Type, name);
    return nullptr;
}

void Factory::reportWrongKind(std::string_view name) {
    engine::reportMissing(engine::Missing::Type, std::string(name) + " (of the wrong kind here)");
}
