/*
 * Keeps track of the most recently constructed device, which graphicsDevice() gives until that
 * device is destroyed.
 */
#include "engine/render/GraphicsDevice.h"

namespace engine {
namespace {

GraphicsDevice* presentDevice = nullptr;
unsigned lastDeviceId = 0;

} // namespace

// Counts up before use, so that the first device gets 1 and not the 0 of a default DeviceHandle.
GraphicsDevice::GraphicsDevice() : _id(++lastDeviceId) {
    presentDevice = this;
}

GraphicsDevice::~GraphicsDevice() {
    // An older device that goes late must not unset a newer one.
    if (presentDevice == this) {
        presentDevice = nullptr;
    }
}

GraphicsDevice* graphicsDevice() {
    return presentDevice;
}

} // namespace engine
