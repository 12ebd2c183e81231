#include "map/MapLayer.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "playerdata/ScoreLayer.h"
#include "zb/ui/ImageManager.h"
#include "zb/xml/XmlLoader.h"

IntrusivePtr<SmartScene> MapLayer::scene() {
    const auto map = MapLayer::create();
    map->setDisapparanceOnBackButton(true);
    if (const auto backdrop = ImageManager::sprite("images/ui/backdrop.jpg")) {
        backdrop->setPosition(engine::director().getDesignSize().center());
        map->addChild(backdrop);
    }
    map->addChild(ScoreLayer::create(), 999);
    // PENDING: the map's own layout must include this one as a child.
    map->addChild(xmlLoader::load_node("ini/gdpr/layer.xml"));

    const auto scene = SmartScene::create(map);
    scene->setName("MapScene");
    return scene;
}

void MapLayer::disappearance() {
    engine::director().quit();
}
