/*
 * Holds references in one list for the whole process until they are drained.
 */
#include "engine/base/Autorelease.h"

#include "engine/base/Immortal.h"

#include <vector>

namespace engine {
namespace {

struct Pool {
    std::vector<IntrusivePtr<Ref>> objects;
};

} // namespace

void autorelease(IntrusivePtr<Ref> object) {
    immortal<Pool>().objects.push_back(std::move(object));
}

void drainAutoreleasePool() {
    // A destructor may autorelease something more.
    auto& objects = immortal<Pool>().objects;
    while (!objects.empty()) {
        // The list is emptied before the old objects die, so a destructor can append to it without
        // disturbing the vector being destroyed; the loop then takes the newcomers.
        std::exchange(objects, {});
    }
}

} // namespace engine
