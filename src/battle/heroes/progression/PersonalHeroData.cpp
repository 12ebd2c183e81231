/*
 * Keeps one hero's progress and the numbers that its abilities have at each level.
 * PersonalHeroData builds the parts and gives those with changing state a pointer back to itself;
 * a part that changes something worth saving calls changed() there, which runs the change hook.
 * Abilities and tokens hold two copies, a working one that is edited and a confirmed one that
 * write() stores; save() and reset() copy one over the other. Gaining a level runs the level-up
 * callbacks, the first of which adds the level's tokens.
 */
#include "battle/heroes/progression/PersonalHeroData.h"

#include "playerdata/UserDataBase.h"
#include "zb/text/Conversions.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Elements.h"

#include <algorithm>
#include <fmt/core.h>

namespace heroes {
namespace {

constexpr float kFull = 100;

// The list of levels: each element is the next number from the first, with the experience that reaching it takes
// and the tokens that it gives.
struct LevelTable {
    std::map<unsigned, float> experience;
    std::map<unsigned, unsigned> tokens;
    std::array<float, 3> awards{};
};

const LevelTable& levelTable() {
    static const LevelTable table = [] {
        LevelTable read;
        const xmlLoader::Document document = xmlLoader::loadDoc("ini/units/heroes/experience_config.xml");
        const pugi::xml_node root = document->document_element();
        unsigned number = std::string_view(root.name()) == "levels" ? root.attribute("first").as_uint() : 0;
        forEachElement(root.child("levels"), [&](pugi::xml_node level) {
            read.experience[number] = level.attribute("exp").as_float();
            read.tokens[number] = level.attribute("tokens").as_uint();
            ++number;
        });
        for (std::size_t star = 0; star < read.awards.size(); ++star) {
            read.awards[star] =
                root.child("stars").child(fmt::format("star{}", star + 1).c_str()).attribute("exp").as_float();
        }
        return read;
    }();
    return table;
}

template <class Map>
auto valueOr(const Map& map, unsigned key) -> typename Map::mapped_type {
    const auto found = map.find(key);
    return found != map.end() ? found->second : typename Map::mapped_type{};
}

// Calls a copy of the list, since a callback may add another.
void notify(const std::vector<std::function<void(IPersonalHeroData*)>>& callbacks, IPersonalHeroData* owner) {
    for (const auto& callback : std::vector(callbacks)) {
        callback(owner);
    }
}

std::string keyOf(Person person, std::string_view what) {
    // Person::Bear and "level" give "hero_room_bear_level"; with another format, existing saves
    // would no longer be found.
    return fmt::format("hero_room_{}_{}", toName(person), what);
}

} // namespace

// --- Experience ---

GettingExperience::GettingExperience(PersonalHeroData* owner, unsigned level, float experience)
    : _level(std::min(level, kMaxLevel)), _experience(experience), _owner(owner) {}

float GettingExperience::getAward(Stars stars) {
    // Stars::One is 1 and takes index 0; a value of 0 would wrap to a huge index and get no award.
    const auto index = static_cast<std::size_t>(stars) - 1;
    return index < 3 ? levelTable().awards[index] : 0;
}

float GettingExperience::getRequirement(unsigned levelNumber) {
    return valueOr(levelTable().experience, levelNumber);
}

float GettingExperience::getRequiredExperienceForLevelUp() const {
    return getRequirement(_level + 1);
}

float GettingExperience::getPercentage() const {
    const float required = getRequiredExperienceForLevelUp();
    // A requirement of 0 counts as full, which also avoids a division by zero. 50 of 200 gives 25;
    // the cap matters because experience may still exceed the requirement after a level-up.
    return isMaxLevel() || required <= 0 ? kFull : std::min(_experience / required * kFull, kFull);
}

void GettingExperience::addLevel() {
    if (isMaxLevel()) {
        return;
    }
    // Raised before the callbacks, because the token callback reads the current level to know what
    // to add.
    ++_level;
    notify(_levelUpCallbacks, _owner);
    _owner->changed();
}

void GettingExperience::addExperience(float amount) {
    if (isMaxLevel()) {
        return;
    }
    _experience += amount;
    const float required = getRequiredExperienceForLevelUp();
    if (_experience >= required) {
        // Taken off before addLevel(), which reports the hero for saving. With 100 needed for each
        // of two levels, 90 plus 150 gives one level and leaves 140; the next call, even with 0,
        // gives the second.
        _experience -= required;
        addLevel();
        if (isMaxLevel()) {
            // At the last level the remainder is replaced by the table's number for one level
            // more, 0 if it lists none.
            _experience = getRequiredExperienceForLevelUp();
        }
    }
    _owner->changed();
}

void GettingExperience::addExperience(Stars stars) {
    addExperience(getAward(stars));
}

// --- Abilities ---

HavingAbilities::HavingAbilities(PersonalHeroData* owner, Levels levels)
    : _owner(owner), _confirmedLevels(levels), _levels(levels) {
    const std::string path = fmt::format("ini/units/heroes/{}_abilities.xml", owner->getDescriptor()->getName());
    const xmlLoader::Document document = xmlLoader::loadDoc(path);
    for (unsigned ability = 0; ability < kAbilityCount; ++ability) {
        const pugi::xml_node element = document->document_element().child(toName(Ability(ability)).c_str());
        std::size_t level = 0;
        // Only elements count as levels: the first gives level 0, those after the sixth are
        // ignored, and rows that the file lacks stay 0.
        for (pugi::xml_node entry = element.first_child(); entry && level < kAbilityLevels;
             entry = entry.next_sibling()) {
            if (entry.type() != pugi::node_element) {
                continue;
            }
            for (unsigned param = 0; param < kAbilityParamCount; ++param) {
                _params[ability][level][param] = entry.attribute(toName(AbilityParam(param)).c_str()).as_float();
            }
            ++level;
        }
    }
}

float HavingAbilities::getParam(Ability ability, AbilityParam param) const {
    const auto index = static_cast<std::size_t>(ability);
    const auto column = static_cast<std::size_t>(param);
    if (index >= kAbilityCount || column >= kAbilityParamCount) {
        return 0;
    }
    // Uses the confirmed level, so a level raised but not saved does not change the numbers. The
    // clamp keeps a level above 5 inside the table.
    return _params[index][std::min<std::size_t>(_confirmedLevels[index], kAbilityLevels - 1)][column];
}

unsigned HavingAbilities::getLevel(Ability ability) const {
    const auto index = static_cast<std::size_t>(ability);
    return index < kAbilityCount ? _levels[index] : 0;
}

unsigned HavingAbilities::getConfirmedLevel(Ability ability) const {
    const auto index = static_cast<std::size_t>(ability);
    return index < kAbilityCount ? _confirmedLevels[index] : 0;
}

bool HavingAbilities::canImprove(Ability ability) const {
    const auto index = static_cast<std::size_t>(ability);
    if (index >= kAbilityCount) {
        return false;
    }
    const auto& levels = _params[index];
    // Comparing with the first row is enough: if none differs from it, all are equal.
    return std::ranges::any_of(levels, [&levels](const Table& table) { return table != levels.front(); });
}

bool HavingAbilities::askLevelIncrease(Ability ability) {
    const auto index = static_cast<std::size_t>(ability);
    // Levels run from 0 to 5: at 4 the sum is 5 and passes, at 5 it is 6 and fails. No token is
    // taken here; askTokenDecrease() does that separately.
    if (index >= kAbilityCount || _levels[index] + 1 >= kAbilityLevels) {
        return false;
    }
    ++_levels[index];
    changed();
    return true;
}

void HavingAbilities::save() {
    _confirmedLevels = _levels;
    _owner->changed();
}

void HavingAbilities::reset() {
    _levels = _confirmedLevels;
    changed();
}

void HavingAbilities::changed() {
    notify(_changedCallbacks, _owner);
}

// --- Tokens ---

unsigned HavingTokens::getTokensOfLevel(unsigned level) {
    return valueOr(levelTable().tokens, level);
}

void HavingTokens::addTokensDependingOnLevel() {
    const unsigned gained = getTokensOfLevel(_owner->getExperience()->getCurrentLevel());
    // Added to both counts, so that reset() keeps the gain and pending spending stays pending:
    // saved 3 and working 1, with 2 gained, become 5 and 3.
    _savedTokens += gained;
    _tokens += gained;
    changed();
    _owner->changed();
}

bool HavingTokens::askTokenDecrease() {
    if (_tokens == 0) {
        return false;
    }
    --_tokens;
    changed();
    return true;
}

void HavingTokens::save() {
    _savedTokens = _tokens;
    _owner->changed();
}

void HavingTokens::reset() {
    _tokens = _savedTokens;
    changed();
}

void HavingTokens::changed() {
    notify(_changedCallbacks, _owner);
}

void ExclusiveAccess::changeAccess(Access access) {
    _access = access;
    _owner->changed();
}

// --- The whole hero ---

PersonalHeroData::PersonalHeroData(Person person, Access access) : _person(person) {
    build(access, 0, 0, {}, 0);
    // A new hero also gets the tokens listed for level 0. The hook is not set yet, so nothing is
    // saved.
    _tokens->addTokensDependingOnLevel();
}

PersonalHeroData::~PersonalHeroData() {
    _tokens.reset();
    _access.reset();
    _abilities.reset();
    _experience.reset();
    _resources.reset();
    _descriptor.reset();
}

// Replaces every part, so pointers taken from the getters and callbacks added to the old parts are
// gone afterwards. The descriptor comes before the abilities, which need its name to find their
// file.
void PersonalHeroData::build(Access access, unsigned level, float experience, HavingAbilities::Levels levels,
                             unsigned tokens) {
    _isReading = true;
    _descriptor = std::make_unique<PersonDescriptor>(_person);
    _resources = std::make_unique<ResourceLinker>(_person);
    _experience = std::make_unique<GettingExperience>(this, level, experience);
    _abilities = std::make_unique<HavingAbilities>(this, levels);
    _access = std::make_unique<ExclusiveAccess>(this, access);
    _tokens = std::make_unique<HavingTokens>(this, tokens);
    // Registered first, so that later listeners find the new tokens already added.
    _experience->addLevelUpCallback([](IPersonalHeroData* hero) { hero->getTokens()->addTokensDependingOnLevel(); });
    _isReading = false;
}

void PersonalHeroData::changed() {
    if (_changeHook && !_isReading) {
        _changeHook(this);
    }
}

void PersonalHeroData::read(const UserDataBase& save) {
    // An empty level means that this hero was never saved; it stays as constructed, with the
    // tokens of level 0.
    if (save.get_string(keyOf(_person, "level")).empty()) {
        return;
    }
    HavingAbilities::Levels levels{};
    for (unsigned ability = 0; ability < kAbilityCount; ++ability) {
        levels[ability] = std::min(save.get<unsigned>(keyOf(_person, toName(Ability(ability)))), kAbilityLevels - 1);
    }
    const unsigned access = save.get<unsigned>(keyOf(_person, "access"));
    // An access number past AbleToPurchase falls back to Free, and GettingExperience limits the
    // level itself. The saved tokens replace those given by the constructor and are not added to
    // them.
    build(access <= static_cast<unsigned>(Access::AbleToPurchase) ? Access(access) : Access::Free,
          save.get<unsigned>(keyOf(_person, "level")), save.get<float>(keyOf(_person, "experience")), levels,
          save.get<unsigned>(keyOf(_person, "tokens")));
}

// Only what has been confirmed: spending that the hero room has not closed on is not kept.
void PersonalHeroData::write(UserDataBase& save) const {
    // Fills in the keys only; HeroSerializer calls save() on the user data afterwards.
    save.write(keyOf(_person, "level"), _experience->getCurrentLevel());
    save.write(keyOf(_person, "experience"), _experience->getCurrentExperience());
    save.write(keyOf(_person, "tokens"), _tokens->getSavedTokens());
    save.write(keyOf(_person, "access"), static_cast<unsigned>(_access->getCurrentAccess()));
    for (unsigned ability = 0; ability < kAbilityCount; ++ability) {
        save.write(keyOf(_person, toName(Ability(ability))), _abilities->getConfirmedLevel(Ability(ability)));
    }
}

} // namespace heroes
