/*
 * Starts the services once the XmlTest base has set the resource folders, and moves clocks and
 * director together, frame by frame.
 */
#include "support/GameTest.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "support/GameServices.h"

#include <cmath>

GameTest::GameTest() {
    startGameServices(_saveFolder.getPath());
}

void GameTest::loadSheets() {
    loadTitleSheets();
}

void GameTest::pass(float seconds) {
    // Rounded, so that an inexact division does not lose a frame.
    for (long frames = std::lround(seconds / engine::Director::kFrameSeconds); frames > 0; --frames) {
        engine::advanceClocks(1.0 / 60);
        engine::director().step();
    }
}

std::string GameTest::getSavePath() const {
    return _saveFolder.getPath() + "/xmlfile_pugi.xml";
}
