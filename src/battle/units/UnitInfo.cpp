#include "battle/units/UnitInfo.h"

#include "engine/base/Files.h"
#include "zb/ParamCollection.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Macros.h"

#include <memory>
#include <set>
#include <string_view>
#include <vector>

namespace {

std::string pathOf(const std::string& name) {
    return "ini/units/" + name + ".xml";
}

// The macros that the roots met so far define, as the loader holds them while it builds their templates.
class GivenMacros {
public:
    void take(pugi::xml_node root) {
        if (const pugi::xml_attribute given = root.attribute("macroses")) {
            _held.push_back(std::make_unique<xmlLoader::macros::Temporal>(ParamCollection(given.value())));
        }
    }
    ~GivenMacros() {
        while (!_held.empty()) {
            _held.pop_back();
        }
    }

private:
    std::vector<std::unique_ptr<xmlLoader::macros::Temporal>> _held;
};

// An attribute of the root, or else of the nearest template that has it.
std::string readInherited(std::string path, const char* name) {
    std::set<std::string> visited;
    GivenMacros macros;
    while (!path.empty() && visited.insert(path).second) {
        const xmlLoader::Document document = xmlLoader::loadDoc(path);
        const pugi::xml_node root = document->document_element();
        if (const pugi::xml_attribute attribute = root.attribute(name)) {
            return attribute.value();
        }
        macros.take(root);
        path = xmlLoader::macros::parse(root.attribute("template").value());
    }
    return {};
}

} // namespace

void UnitInfo::fetch(const std::string& name) {
    if (!_infos.contains(name)) {
        Info& info = _infos[name];
        info.unitLayer = strToUnitLayer(readInherited(pathOf(name), "unitlayer"));
        // As the unit reads it: a list of layers, all of them when it names none. A tower that sends out units to
        // hold the road hits what they hit.
        std::string path = pathOf(name);
        if (const xmlLoader::Document document = xmlLoader::loadDoc(path)) {
            if (const std::string spawned =
                    document->document_element().child("paramcollection").child("pathSpawnUnit").text().get();
                !spawned.empty()) {
                path = spawned;
            }
        }
        if (const std::string targets = readInherited(path, "allowtargets"); !targets.empty()) {
            std::vector<std::string_view> layers;
            split(layers, targets);
            info.allowTargets = UnitLayer{};
            for (const std::string_view layer : layers) {
                info.allowTargets = info.allowTargets | strToUnitLayer(layer);
            }
        }
        info.armorPenetrate = strTo<float>(readInherited(path, "armorPenetrate"));
    }
}

bool UnitInfo::isUnitExist(const std::string& name) {
    if (!_infos.contains(name) && engine::files().exists(pathOf(name))) {
        fetch(name);
    }
    return _infos.contains(name);
}

const UnitInfo::Info& UnitInfo::info(const std::string& name) {
    fetch(name);
    return _infos.at(name);
}
