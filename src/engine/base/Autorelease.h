#pragma once

#include "engine/base/IntrusivePtr.h"

namespace engine {

// Keeps the object alive until the end of the frame.
void autorelease(IntrusivePtr<Ref> object);

// Lets go of all that was autoreleased. The director calls it after each frame.
void drainAutoreleasePool();

} // namespace engine
