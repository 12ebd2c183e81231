/*
 * Moves the clocks by one fixed step a frame, so the machine's speed changes nothing in the game;
 * zero frames do nothing.
 */
#include "Stepping.h"

#include "engine/base/Clock.h"
#include "engine/render/TextureCache.h"

void stepGame(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        engine::advanceClocks(engine::Director::kFrameSeconds);
        engine::textures().waitForLoads();
        engine::director().step();
    }
}
