// How a unit's description is found and read. Its properties are in UnitProperties.cpp.

#include "battle/units/IndicatorNode.h"
#include "battle/units/Unit.h"
#include "battle/units/effects/UnitVisualEffects.h"
#include "battle/units/skills/UnitSkillCounter.h"
#include "battle/units/skills/UnitSkillMedic.h"
#include "battle/units/skills/UnitSkillRage.h"
#include "battle/units/skills/UnitSkillRateParameter.h"
#include "battle/units/skills/UnitSkillRunTasksByTime.h"
#include "battle/units/skills/UnitSniper.h"
#include "engine/base/Diagnostics.h"
#include "engine/widgets/MessageBox.h"
#include "zb/Config.h"
#include "zb/text/Strings.h"
#include "zb/xml/Elements.h"

namespace {

// Wraps the creation of one skill class behind a common return type, so that creators of unrelated
// classes share one function pointer type and fit in the table below.
template <class Skill>
IntrusivePtr<UnitSkill> createSkill(pugi::xml_node element, Unit* holder) {
    return engine::create<Skill>(element, holder);
}

// The element's name picks the creator. The match is exact and case-sensitive, and a new kind of
// skill needs a row here to be loadable.
constexpr std::pair<std::string_view, IntrusivePtr<UnitSkill> (*)(pugi::xml_node, Unit*)> kSkillKinds[] = {
    {"medic", &createSkill<UnitSkillMedic>},
    {"runeventsbytime", &createSkill<UnitSkillRunTasksByTime>},
    {"skillcounter", &createSkill<UnitSkillCounter>},
    {"rateparameter", &createSkill<UnitSkillRateParameter>},
    {"sniper", &createSkill<UnitSniper>},
    {"rage", &createSkill<UnitSkillRage>},
};

} // namespace

// With the setting on, a tower's folder is "ini/units/tower". With it off, or for a type that has
// no subfolder of its own, the common folder is the answer. The result refers to a static string,
// so it stays valid for the caller.
const std::string& Unit::getFolderPath(UnitType type) {
    // Read once, on the first call: a later change of the setting has no effect on paths until the
    // program restarts.
    static const bool useSubFolders = Config::shared().get<bool>("unitsInSubDirs");
    static const std::string common = "ini/units";
    static const std::map<UnitType, std::string> subFolders = {
        {UnitType::Tower, common + "/tower"},
        {UnitType::Creep, common + "/creep"},
        {UnitType::Hero, common + "/hero"},
    };
    const auto folder = subFolders.find(type);
    return useSubFolders && folder != subFolders.end() ? folder->second : common;
}

std::string Unit::getXMLPath(UnitType type, std::string_view name) {
    return getFolderPath(type) + "/" + std::string(name) + ".xml";
}

// The bases start in this order, and the first that fails stops the rest and makes the whole init
// fail.
bool Unit::init() {
    return Node::init() && NodeExt::init() && MachineUnit::init();
}

// The state is started only after NodeExt has finished loading. A unit without a current state is
// left unstarted.
void Unit::load(pugi::xml_node element) {
    NodeExt::load(element);
    if (current_state()) {
        start(getStateId());
    }
}

// Returning true means that the tag is dealt with. Tags that the unit does not know go on to
// NodeExt, whose answer is passed back.
bool Unit::loadXmlEntity(const std::string& tag, pugi::xml_node element) {
    if (tag == "machine_unit") {
        MachineUnit::load(element);
    } else if (tag == "effects") {
        _effect.load(element);
    } else if (tag == "mover") {
        _mover.load(element);
    } else if (tag == "skills") {
        loadXmlSkills(element);
    } else if (tag == "bullets") {
        loadXmlBullets(element);
    } else if (tag == "extraproperties") {
        // The element is not read, but it still counts as handled, so NodeExt never gets to see
        // it.
        engine::showMessageBox("extra properties for units not use.\nPlease remove xmlNode with tag: " + tag,
                               "load xml");
    } else if (tag != "upgrades" && tag != "cardlevels") { // those two are for UnitUpgrader
        return NodeExt::loadXmlEntity(tag, element);
    }
    return true;
}

// The bullet's name is replaced by the attribute, even by an empty one, while the params of the
// children are added to those already held.
void Unit::loadXmlBullets(pugi::xml_node element) {
    _bulletName = element.attribute("filename").value();
    forEachElement(
        element, [this](pugi::xml_node child) { parseBulletParams(child.attribute("params").value(), _bulletParams); });
}

// Items are parted by '|', and each holds a facing, a whole number and a point. Two items with
// facing 45 both end up in params[45], in the order of the text. Nothing is cleared first, so the
// "bullet_params" property adds to what the description gave.
void Unit::parseBulletParams(std::string_view text, BulletParamsMap& params) {
    std::vector<std::string_view> items;
    split(items, text, '|');
    for (const std::string_view item : items) {
        std::vector<std::string_view> fields;
        split(fields, item);
        if (fields.empty()) {
            continue;
        }
        // Fills a short item up with empty fields, so that the reads of fields 1 and 2 below stay
        // in bounds, and drops surplus ones.
        fields.resize(3);
        const int facing = strToInt(fields[0]);
        params[facing].push_back({facing, strToInt(fields[1]), strToPoint(fields[2])});
    }
}

void Unit::loadXmlSkills(pugi::xml_node element) {
    forEachElement(element, [this](pugi::xml_node child) {
        // An unknown kind comes back as null and is left out, so _skills gets no null entries from
        // here.
        if (IntrusivePtr<UnitSkill> skill = loadXmlSkill(child)) {
            _skills.push_back(std::move(skill));
        }
    });
}

IntrusivePtr<UnitSkill> Unit::loadXmlSkill(pugi::xml_node element) {
    for (const auto& [tag, create] : kSkillKinds) {
        if (tag == element.name()) {
            return create(element, this);
        }
    }
    engine::reportMissing(engine::Missing::Type, std::string("skill ") + element.name());
    return nullptr;
}

// The children are looked up after both bases have finished, and the upgrades come before anything
// that depends on the final properties.
void Unit::onLoaded() {
    NodeExt::onLoaded();
    MachineUnit::onLoaded();

    // The indicator is optional, and a unit starts with it hidden.
    _healthIndicator = getChild<IndicatorNode>("health_indicator");
    if (IndicatorNode* indicator = _healthIndicator.get()) {
        indicator->setVisible(false);
    }
    _mover.setOnChangePosition(
        [this](engine::Vec2 position, engine::Vec2 direction) { on_mover(position, direction); });
    _mover.setOnFinish([this] { on_movefinish(); });
    loadUpgrades();

    _visualEffects = getChildByPath<UnitVisualEffects>("visual_effects");
    if (UnitVisualEffects* visualEffects = _visualEffects.get()) {
        visualEffects->setUnit(this);
    }
    // Taken after loadUpgrades(), because properties of the card level and of the upgrades can end
    // up in _effect. Taken earlier, the default would miss them.
    _defaultArmor = _effect.positive.armor;
    // Comes last, so that the events find the unit with its mover, visual effects and upgrades in
    // place.
    runEvent("on_create");
}

// For "push_event:" followed by a name, the event's id is looked up now, once, and the callback
// only pushes it. Other descriptions are left to NodeExt.
MenuCallback Unit::get_callback_by_description(const std::string& description) {
    std::string name;
    if (!startsWith(description, "push_event:", name)) {
        return NodeExt::get_callback_by_description(description);
    }
    // The callback may outlive the unit, so it holds a weak pointer and does nothing once the unit
    // is gone.
    return [self = engine::WeakPtr(this), id = event(name).get_name()](engine::Ref*) {
        if (Unit* unit = self.get()) {
            unit->push_event(id);
        }
    };
}
