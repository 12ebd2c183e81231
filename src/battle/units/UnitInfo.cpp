#include "battle/units/UnitInfo.h"

#include "engine/base/Files.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Macros.h"

#include <set>

namespace {

std::string pathOf(const std::string& name) {
    return "ini/units/" + name + ".xml";
}

// An attribute of the root, or else of the nearest template that has it.
std::string readInherited(std::string path, const char* name) {
    std::set<std::string> visited;
    while (!path.empty() && visited.insert(path).second) {
        const xmlLoader::Document document = xmlLoader::loadDoc(path);
        const pugi::xml_node root = document->document_element();
        if (const pugi::xml_attribute attribute = root.attribute(name)) {
            return attribute.value();
        }
        path = xmlLoader::macros::parse(root.attribute("template").value());
    }
    return {};
}

} // namespace

void UnitInfo::fetch(const std::string& name) {
    if (!_infos.contains(name)) {
        _infos[name].unitLayer = strToUnitLayer(readInherited(pathOf(name), "unitlayer"));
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
