#pragma once

namespace engine {

// Names a texture or a program on the graphics device that made it. Objects may outlive their device, so every device
// has a number of its own, and ignores the handles of others.
struct DeviceHandle {
    unsigned device = 0;
    unsigned name = 0;

    explicit operator bool() const { return name != 0; }
};

} // namespace engine
