#pragma once

namespace engine {

// The one T of the process, built on first use and never destroyed. Services live here, so that objects which die at
// exit can still reach them.
template <typename T>
T& immortal() {
    static T* const instance = new T;
    return *instance;
}

} // namespace engine
