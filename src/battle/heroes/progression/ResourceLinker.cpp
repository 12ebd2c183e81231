/*
 * Builds the paths of a hero's pictures and effect files from one table of directories, postfixes
 * and names. resources() parses the XML at its first call and keeps the table from then on, so the
 * linkers of all heroes share it and each holds no more than its person. Paths are joined without
 * a separator, so a directory in the file must end with its own slash.
 */
#include "battle/heroes/progression/PersonalHeroData.h"

#include "zb/xml/Documents.h"
#include "zb/xml/Elements.h"

namespace heroes {
namespace {

constexpr std::string_view kPicture = ".png";

struct Resources {
    std::string heroesIconDirectory;
    std::string heroesIconPostfix;
    std::string previewDirectory;
    std::string abilitiesIconDirectory;
    std::string firstBaseIcon;
    std::string secondBaseIcon;
    std::map<DummyEffect, std::string> effects;
    // By person: the postfixes of the icons of the two actives and the passive.
    std::map<Person, std::array<std::string, 3>> icons;
};

const Resources& resources() {
    static const Resources table = [] {
        Resources read;
        const xmlLoader::Document document = xmlLoader::loadDoc("ini/units/heroes/resources_config.xml");
        // The settings must be the root's first child; the elements after it are the heroes.
        const pugi::xml_node settings = document->document_element().first_child();
        read.heroesIconDirectory = settings.child("heroes_icons_directory").attribute("path").value();
        read.heroesIconPostfix = settings.child("heroes_icons_directory").attribute("postfix").value();
        read.previewDirectory = settings.child("preview_directory").attribute("path").value();
        read.abilitiesIconDirectory = settings.child("abilities_icons_directory").attribute("path").value();
        read.firstBaseIcon = settings.child("first_base_ability_icon").attribute("name").value();
        read.secondBaseIcon = settings.child("second_base_ability_icon").attribute("name").value();
        forEachElement(settings.child("dummy_effects"), [&](pugi::xml_node effect) {
            // An effect whose name is not in the list of HeroModel is skipped.
            if (DummyEffect kind{}; fromName(effect.name(), kind)) {
                read.effects[kind] = effect.attribute("path").value();
            }
        });
        for (pugi::xml_node hero = settings.next_sibling(); hero; hero = hero.next_sibling()) {
            if (hero.type() != pugi::node_element) {
                continue;
            }
            // A missing person attribute reads as 0, Person::Bear, and a later entry for the same
            // person replaces the earlier one.
            const auto person = Person(hero.attribute("person").as_uint());
            read.icons[person] = {hero.child("first_unique_ability_icon").attribute("postfix").value(),
                                  hero.child("second_unique_ability_icon").attribute("postfix").value(),
                                  hero.child("unique_passive_ability_icon").attribute("postfix").value()};
        }
        return read;
    }();
    return table;
}

} // namespace

ResourceLinker::ResourceLinker(Person person) : _person(person) {
    // Loads the table now, so that the first request for a path does not have to wait for the XML.
    resources();
}

std::string ResourceLinker::getAvailableIconPath() const {
    return resources().heroesIconDirectory + toName(_person) + std::string(kPicture);
}

std::string ResourceLinker::getDisableIconPath() const {
    // With the directory "a/" and the postfix "_x", the bear gives "a/bear_x.png".
    return resources().heroesIconDirectory + toName(_person) + resources().heroesIconPostfix + std::string(kPicture);
}

std::string ResourceLinker::getPreviewPath() const {
    return resources().previewDirectory + toName(_person) + std::string(kPicture);
}

std::string ResourceLinker::getIconPath(Ability ability) const {
    const Resources& table = resources();
    switch (ability) {
    case Ability::FirstActive:
    case Ability::SecondActive:
    case Ability::UniquePassive: {
        const auto icons = table.icons.find(_person);
        // These three abilities are numbered 0 to 2, the order in which resources() fills the
        // array. A person that the file lacks gets a path without a postfix.
        const std::string postfix = icons != table.icons.end() ? icons->second[static_cast<std::size_t>(ability)] : "";
        return table.abilitiesIconDirectory + toName(_person) + postfix + std::string(kPicture);
    }
    // The icons of the base abilities are the same for all heroes, so the person plays no part.
    case Ability::FirstBase: return table.abilitiesIconDirectory + table.firstBaseIcon + std::string(kPicture);
    case Ability::SecondBase: return table.abilitiesIconDirectory + table.secondBaseIcon + std::string(kPicture);
    }
    // Reached only with a number outside the enum.
    return {};
}

std::string ResourceLinker::getDummyEffectPathToXml(DummyEffect effect) const {
    const auto found = resources().effects.find(effect);
    return found != resources().effects.end() ? found->second : std::string();
}

} // namespace heroes
