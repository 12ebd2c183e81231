/*
 * Fills one table of settings from two XML files; the loading order decides which value wins,
 * since a later one replaces an earlier one.
 */
#include "zb/Config.h"

#include "engine/base/Files.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Elements.h"

void Config::onCreate() {
    load("ini/config.xml");
    load("ini/config_override.xml");
}

void Config::load(const std::string& path) {
    if (!engine::files().exists(path)) {
        return;
    }
    const xmlLoader::Document document = xmlLoader::loadDoc(path);
    const pugi::xml_node root = document->document_element();
    // The android section comes second so that its values replace the general ones. Without a
    // platforms element, child() on pugixml's null node just gives another null node.
    for (const pugi::xml_node section : {root, root.child("platforms").child("android")}) {
        forEachElement(section, [this](pugi::xml_node setting) { set(setting.name(), setting.child_value()); });
    }
}

std::string Config::getKeyByValue(std::string_view value) const {
    for (const auto& [name, candidate] : _settings) {
        if (candidate == value) {
            return name;
        }
    }
    return {};
}
