/*
 * Loads goals from xml, joins each with its saved counter, and advances the counters as events
 * come in. load must run before process or info, which see only the map it fills. The name serves
 * as both map key and save key, so renaming an achievement in the xml starts its count anew.
 */
#include "playerdata/Achievements.h"

#include "playerdata/UserData.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Elements.h"

void Achievements::load() {
    const auto document = xmlLoader::loadDoc("ini/achievements.xml");
    forEachElement(document->document_element(), [this](pugi::xml_node element) {
        const std::string name = element.attribute("name").as_string();
        // If a name occurs twice, the later element replaces the earlier.
        _achievements[name] = {element.attribute("event").as_string(), element.attribute("value").as_int(),
                               UserData::shared().get<int>(name)};
    });
}

void Achievements::process(std::string_view event, int count) {
    for (auto& [name, achievement] : _achievements) {
        // With target 10, progress 8 and count 5, progress becomes 13 and the name is announced;
        // later events then skip it.
        if (achievement.event == event && achievement.progress < achievement.value) {
            achievement.progress += count;
            UserData::shared().write(name, achievement.progress);
            if (achievement.progress >= achievement.value) {
                obtainedObserver.pushevent(name);
            }
        }
    }
}

Achievements::Info Achievements::info(std::string_view name) const {
    const auto found = _achievements.find(name);
    return found != _achievements.end() ? found->second : Info();
}

void Achievements::fetch(std::set<std::string>& names) const {
    for (const auto& [name, achievement] : _achievements) {
        names.insert(name);
    }
}
