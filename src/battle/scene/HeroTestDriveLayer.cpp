/*
 * Loads a layout with the hero's name filled in, closes the window from its button, and gathers
 * the parameter groups that the layout carries. Both overrides handle one word each, "close" and
 * "params", and leave the rest to LayerExt.
 */
#include "battle/scene/HeroTestDriveLayer.h"

#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

namespace {

const std::string kLayout = "ini/gamescene/hero_testdrive.xml";

} // namespace

bool HeroTestDriveLayer::init(const std::string& hero) {
    if (!LayerExt::init()) {
        return false;
    }
    // Only while the layout loads: texts set later do not see it.
    const xmlLoader::macros::Temporal macros{{"heroname", hero}};
    load(kLayout);
    return true;
}

MenuCallback HeroTestDriveLayer::get_callback_by_description(const std::string& description) {
    if (description == "close") {
        return [this](engine::Ref*) { disappearance(); };
    }
    return LayerExt::get_callback_by_description(description);
}

bool HeroTestDriveLayer::loadXmlEntity(const std::string& tag, pugi::xml_node element) {
    if (tag != "params") {
        return LayerExt::loadXmlEntity(tag, element);
    }
    // Text and comments between the groups are skipped. Two groups of the same name go into one
    // collection.
    for (const pugi::xml_node group : element.children()) {
        if (group.type() == pugi::node_element) {
            xmlLoader::load_paramcollection(_params[group.name()], group);
        }
    }
    return true;
}
