#pragma once

#include "zb/ParamCollection.h"
#include "zb/nodes/LayerExt.h"

#include <map>
#include <string>

class GameScene;

// The window that a level opens when the player's trial of a hero ends. Its layout,
// "ini/gamescene/hero_testdrive.xml", names the hero through the macro "heroname"; its one button closes it.
// A "params" element holds named groups of values for the layout's own use.
class HeroTestDriveLayer final : public LayerExt {
public:
    ENGINE_CREATE(HeroTestDriveLayer)

    using LayerExt::init;
    bool init(const std::string& hero);
    MenuCallback get_callback_by_description(const std::string& description) override;
    bool loadXmlEntity(const std::string& tag, pugi::xml_node element) override;
    void onLevelStatisticLayerDidShowed(GameScene* /*scene*/, bool /*shown*/) {}

    const std::map<std::string, ParamCollection>& getParams() const { return _params; }

private:
    std::map<std::string, ParamCollection> _params;
};
