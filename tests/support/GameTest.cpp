#include "support/GameTest.h"

#include "cards/CardPortraits.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "support/GameServices.h"
#include "zb/ui/ImageManager.h"
#include "zb/xml/Documents.h"

#include <cmath>

GameTest::GameTest() {
    startGameServices(_saveFolder.getPath());
}

void GameTest::loadSheets() {
    ImageManager::shared().load_plist("images/other.plist", "other");
    const auto title = xmlLoader::loadDoc("ini/title/layer.xml");
    for (const pugi::xml_node atlas : title->document_element().child("resources").child("atlases").children()) {
        ImageManager::shared().load_plist(atlas.attribute("path").value(), atlas.attribute("name").value());
    }
    loadCardPortraits();
}

void GameTest::pass(float seconds) {
    for (long frames = std::lround(seconds / engine::Director::kFrameSeconds); frames > 0; --frames) {
        engine::advanceClocks(1.0 / 60);
        engine::director().step();
    }
}

std::string GameTest::getSavePath() const {
    return _saveFolder.getPath() + "/xmlfile_pugi.xml";
}
