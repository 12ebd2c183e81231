#pragma once

#include "battle/board/HeadlessStage.h"
#include "battle/units/effects/ShootsEffects.h"
#include "zb/ui/ImageManager.h"
#include "zb/xml/Documents.h"

// A stage for shipped units. It loads their sheets from the loading scene's lists and builds their effects, so that a
// picture missing from either is reported.
class RosterStage final : public HeadlessStage {
public:
    using HeadlessStage::HeadlessStage;

    void createEffect(Unit* owner, engine::Node* target, const std::string& description) override {
        for (const auto& node : ShootsEffectsCreate(owner, target, description)) {
            addObject(node);
        }
    }

    void loadUnitResources(const std::string& name) override { loadGroup(name); }

    static void loadGroup(const std::string& name) {
        for (std::string path = "ini/gamescene/sheets_creeps.xml"; !path.empty();) {
            const auto document = xmlLoader::loadDoc(path);
            const pugi::xml_node root = document->document_element();
            for (const pugi::xml_node sheet : root.child("resources").find_child_by_attribute("name", name.c_str())) {
                ImageManager::shared().load_plist(sheet.attribute("path").value(), sheet.attribute("name").value());
            }
            path = root.attribute("template").value();
        }
    }
};
