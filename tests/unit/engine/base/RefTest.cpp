/*
 * Follows a counted object from creation through the autorelease pool to its destructor, and
 * compares the live count before and after so that a leak shows.
 */
#include "engine/base/Autorelease.h"
#include "engine/base/WeakPtr.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

struct Mortal final : Ref {
    ENGINE_CREATE(Mortal)
    ~Mortal() override {
        if (onDeath) {
            onDeath();
        }
    }
    bool init(bool succeeds) { return succeeds; }

    std::function<void()> onDeath;
};

} // namespace

TEST(Ref, DiesWithItsLastOwnerAndIsGoneForWeakHandlesFirst) {
    const std::size_t before = Ref::getLiveCount();
    EXPECT_FALSE(Mortal::create(false));
    auto object = Mortal::create(true);
    const WeakPtr<Mortal> weak(object);
    int deaths = 0;
    object->onDeath = [&, self = object.get()] {
        EXPECT_FALSE(weak);
        // Taking and dropping a reference during destruction must not destroy the object a second
        // time; deaths would then exceed 1.
        const IntrusivePtr<Ref> passingReference(self);
        ++deaths;
    };

    autorelease(std::move(object));
    EXPECT_TRUE(weak);
    drainAutoreleasePool();

    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Ref::getLiveCount(), before);
}
