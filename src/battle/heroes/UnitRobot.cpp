// The robot's model: its description, its properties, the fitted parts and the battle's lives. The skills, buffs and
// the secondary attack are in robot/UnitRobotSkills.cpp.
#include "battle/heroes/UnitRobot.h"

#include "battle/board/GameBoard.h"
#include "cards/CardsController.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <cmath>
#include <set>

namespace {

// A property with one of these prefixes goes to its own setter, which gets the name without the
// prefix.
constexpr std::string_view kSecondaryPrefix = "secondary_";
constexpr std::string_view kBuffPrefix = "buff_";
// Wearing this gun is remembered: a quest counts the robot's kills with it.
constexpr const char* kRememberedPart = "hangar_gun_1";

// "gun" for "hangar_gun_1"; empty without a "_".
std::string kindOf(std::string_view cardName) {
    const std::size_t first = cardName.find('_');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t second = cardName.find('_', first + 1);
    // In "hangar_gun_1" the marks are at 6 and 10, which gives 3 letters from 7 on. Without a
    // second "_" the whole rest is the kind.
    return std::string(cardName.substr(first + 1, second == std::string_view::npos ? second : second - first - 1));
}

} // namespace

UnitRobot::~UnitRobot() = default;

bool UnitRobot::init() {
    addState(
        PreparingSkill, "preparing_skill", [this] { on_skill_prepare(); }, nullptr,
        [this] { on_skill_prepare_deactivated(); });
    addState(ActivationSkill, "activation_skill", [this] { on_skill_activated(); });
    addEvent(PrepareSkill, "prepare_skill");
    addEvent(ActivateSkill, "activate_skill");
    addEvent(ResetSkill, "reset_skill");
    if (!Hero::init()) {
        return false;
    }
    // Hidden nodes that mirror the repair flags. Until they are added here getChildByName does not
    // find them, hence the null checks wherever they are shown.
    for (const char* name : {kRepairableNode, kRepairDueNode, kRepairTimelyNode}) {
        const auto shown = engine::Node::create();
        shown->setName(name);
        shown->setVisible(false);
        addChild(shown);
    }
    return true;
}

bool UnitRobot::isRepairable() const {
    // With lives in use the reported count decides, so reportLevelHealth must have run for the
    // current health first.
    return _useAsLevelHealth ? _reportedLevelHealth < _initialLevelHealth
                             : isAlive() && getCurrentHealth() < getMaxHealth();
}

void UnitRobot::updateRepairDue() {
    // The lives come back whole only with the last of the health: the time to mend is that of all of it. Once due, a
    // repair stays due as the robot mends, until it is whole.
    const float missing = getMaxHealth() - getCurrentHealth();
    // Compares the loss with what regeneration restores in kMendsItselfSeconds. A robot that
    // regenerates nothing is due at the first loss.
    _repairDue = isRepairable() && (_repairDue || missing > getRegenerationHealth() * kMendsItselfSeconds);
    if (engine::Node* due = getChildByName(kRepairDueNode)) {
        due->setVisible(_repairDue);
    }
    updateRepairTimely();
}

void UnitRobot::updateRepairTimely() {
    const float missing = getMaxHealth() - getCurrentHealth();
    // Needs _repairDue to be up to date, so it is called after that is set. It turns true once the
    // loss reaches _repairMends or no loss has come for kOutOfFightSeconds, and then holds until
    // the repair is no longer due.
    _repairTimely = _repairDue && (_repairTimely || missing >= _repairMends || _sinceHurt >= kOutOfFightSeconds);
    if (engine::Node* timely = getChildByName(kRepairTimelyNode)) {
        timely->setVisible(_repairTimely);
    }
}

bool UnitRobot::loadXmlEntity(const std::string& tag, pugi::xml_node element) {
    if (tag == "parts") {
        loadParts(element);
    } else if (tag == "skills") {
        loadSkillParameters(element);
    } else if (tag == "buffs") {
        loadBuffs(element);
    } else {
        return Hero::loadXmlEntity(tag, element);
    }
    return true;
}

void UnitRobot::loadParts(pugi::xml_node element) {
    for (const pugi::xml_node card : element.children()) {
        // Comments and text between the elements are children too.
        if (card.type() != pugi::node_element) {
            continue;
        }
        // A card that is listed again adds its nodes to the same part.
        RobatPart& part = _parts[card.name()];
        // The presence of the attribute counts, not its value.
        part.stock = static_cast<bool>(card.attribute("stock"));
        part.kind = kindOf(card.name());
        for (const pugi::xml_node node : card.children()) {
            if (node.type() == pugi::node_element) {
                // Paths and z orders grow in step, so one index serves both; a missing "z" gives
                // 0.
                part.paths.emplace_back(node.attribute("path").as_string());
                part.zOrders.push_back(node.attribute("z").as_int());
            }
        }
    }
}

bool UnitRobot::setProperty(const std::string& name, const std::string& value, Modifier modifier) {
    if (name.starts_with(kSecondaryPrefix)) {
        return setSecondaryProperty(std::string_view(name).substr(kSecondaryPrefix.size()), value, modifier);
    }
    if (name.starts_with(kBuffPrefix)) {
        return setBuffProperty(std::string_view(name).substr(kBuffPrefix.size()), value, modifier);
    }
    if (name == "behaviour") {
        const std::string text = xmlLoader::macros::parse(value);
        // The name stands before the first colon and the type after the last: "a:b" sets type "b"
        // for "a". Text without a colon serves as both, and "a:" gives an empty type, which
        // removes the entry.
        const std::size_t first = text.find(':');
        const std::size_t last = text.rfind(':');
        setBehaviourType(text.substr(0, first), last == std::string::npos ? text : text.substr(last + 1));
        return true;
    }
    // These are assigned as they come; the modifier plays no part.
    static const std::map<std::string_view, float UnitRobot::*> kPlainValues{
        {"attack_on_move_radius", &UnitRobot::_attackOnMoveRadius},
        {"attack_on_move_damage_ratio", &UnitRobot::_attackOnMoveDamageRatio},
        {"cooldown_ratio", &UnitRobot::_skillsCooldownRatio},
    };
    if (const auto plain = kPlainValues.find(name); plain != kPlainValues.end()) {
        this->*plain->second = strToFloat(value);
        return true;
    }
    return Hero::setProperty(name, value, modifier);
}

// The prefix has already claimed the name, so a key that matches nothing here is ignored and does
// not go on to Hero.
bool UnitRobot::setSecondaryProperty(std::string_view key, const std::string& value, Modifier modifier) {
    if (key == "period") {
        _secondaryPeriod = modifier(_secondaryPeriod, strToFloat(value));
    } else if (key == "radius") {
        _secondaryRadius = modifier(_secondaryRadius, strToFloat(value));
    } else if (key == "bullet") {
        _secondaryBullet = value;
    } else if (key == "bullet_params") {
        parseBulletParams(value, _secondaryBulletParams);
    } else if (key == "states") {
        std::vector<std::string> states;
        split(states, value, ',');
        for (const std::string& state : states) {
            // Added to those already there, under the name that the state itself gives.
            _secondaryStates.insert(this->state(state).get_name());
        }
    }
    return true;
}

bool UnitRobot::setBuffProperty(std::string_view rest, const std::string& value, Modifier modifier) {
    // Only the first "_" splits: "duration_fire_shield" is the parameter "duration" of the buff
    // "fire_shield". A parameter's name therefore cannot hold a "_" itself.
    const std::size_t separator = rest.find('_');
    if (separator == std::string_view::npos) {
        return false;
    }
    const std::string parameter(rest.substr(0, separator));
    RobotBuffs::Buff& buff = _buffs.get(std::string(rest.substr(separator + 1)));
    if (parameter == "probability") {
        buff.probability = modifier(buff.probability, strToFloat(value));
    } else if (parameter == "duration") {
        buff.duration = modifier(buff.duration, strToFloat(value));
    } else if (parameter == "loop") {
        buff.loop = strToBool(value);
    } else {
        // Any other parameter is kept by name as a plain number, and a later value replaces it.
        buff.properties[parameter] = strToFloat(value);
    }
    return true;
}

std::string UnitRobot::getBehaviourType(const std::string& name) const {
    const auto found = _behaviourTypes.find(name);
    return found != _behaviourTypes.end() ? found->second : std::string();
}

void UnitRobot::setBehaviourType(const std::string& name, const std::string& type) {
    // An empty type is not stored, as getBehaviourType answers with an empty string for a name it
    // does not find.
    if (type.empty()) {
        _behaviourTypes.erase(name);
    } else {
        _behaviourTypes[name] = type;
    }
}

// Undoing takes the inverse step, so it needs the same amount: a fire delay of 2 times 0.5 is 1,
// and 1 divided by 0.5 is 2 again. Other properties are added and subtracted.
void UnitRobot::applyProperty(const std::string& name, float amount, bool undo) {
    const bool multiplies = name == "firedelay";
    const Modifier modifier =
        multiplies ? (undo ? Modifier::Div : Modifier::Mul) : (undo ? Modifier::Sub : Modifier::Add);
    setProperty(name, floatToStr(amount), modifier);
}

void UnitRobot::buildDetails() {
    const CardsController::CardList deck = CardsController::shared().getDeck(Card::Type::Hangar);
    std::vector<const RobatPart*> fitted;
    std::set<std::string> filledKinds;
    // The worn parts are gathered in a pass of their own, because every filled kind must be known
    // before a stock part is chosen: a worn "gun" keeps the stock "gun" off, while the stock parts
    // of the kinds not worn are still fitted.
    for (const auto& [name, part] : _parts) {
        if (deck.contains(name)) {
            fitted.push_back(&part);
            filledKinds.insert(part.kind);
            if (name == kRememberedPart) {
                UserData::shared().write(kRememberedPart, toStr(true));
                UserData::shared().save();
            }
        }
    }
    for (const auto& [name, part] : _parts) {
        if (part.stock && !filledKinds.contains(part.kind)) {
            fitted.push_back(&part);
        }
    }
    for (const RobatPart* part : fitted) {
        for (std::size_t i = 0; i < part->paths.size(); ++i) {
            // A node that fails to load is left out and the rest are still added.
            if (const auto node = xmlLoader::load_node(part->paths[i])) {
                addChild(node, i < part->zOrders.size() ? part->zOrders[i] : 0);
            }
        }
    }
    // The parts are attached by now, so the event lists find them in place.
    runWearEvents(*this);
    runEvent("on_builded");
}

void UnitRobot::runWearEvents(NodeExt& node) {
    std::vector<const Card*> worn;
    for (const auto& [name, card] : CardsController::shared().getDeck(Card::Type::Hangar)) {
        worn.push_back(&card);
    }
    // The order of the events follows the cards' priority and not their names; where two lists
    // touch the same thing, the later one has the last word.
    std::ranges::sort(worn, Card::CompareCardPriority{});
    for (const Card* card : worn) {
        node.runEvent("wear_" + card->name);
    }
}

// Adds the worn cards' values on top of what the robot has, so a second run would add them again.
void UnitRobot::applyDetailParameters() {
    const Card* critical = nullptr;
    for (const auto& [name, card] : CardsController::shared().getDeck(Card::Type::Hangar)) {
        const int level = card.getMaxCollectedLevel();
        const UnitUpgradeInfo& info = UnitUpgrader::shared().getInfo(name);
        // A card with no collected level, or with no entry for its level, gives no properties but
        // may still supply the critical event.
        if (const ParamCollection* properties = level > 0 ? info.findCardLevel(level) : nullptr) {
            for (const auto& [property, value] : *properties) {
                const bool multiplies = property == "firedelay";
                setProperty(property, value, multiplies ? Modifier::Mul : Modifier::Add);
            }
        }
        if (!card.params.get("crit_event").empty()) {
            // Of several such cards the last one in the deck's order wins, and only its parameters
            // are added, after the loop.
            critical = &card;
        }
    }
    if (critical) {
        addCritParamsOf(*critical);
    }
    // Read after the loop, so that armour from the cards counts as part of the default.
    setDefaultArmor(getEffect().positive.armor);
}

void UnitRobot::setGameBoard(GameBoard* board) {
    Hero::setGameBoard(board);
    if (!board) {
        return;
    }
    board->setRobot(this);
    _useAsLevelHealth = board->isRobotHealthLevelHealth();
    // The lives at this moment stand for full health in all later conversions, so the count must
    // be set before the robot joins the board.
    _initialLevelHealth = _reportedLevelHealth = ScoreCounter::shared().getMoney(kScore::Life);
}

void UnitRobot::setCurrentHealth(float health) {
    // Compared before the base call, while the old health can still be read. The lives are then
    // reported before the nodes are updated, because isRepairable reads the reported count.
    if (health < getCurrentHealth()) {
        _sinceHurt = 0;
    }
    Hero::setCurrentHealth(health);
    reportLevelHealth();
    if (engine::Node* repairable = getChildByName(kRepairableNode)) {
        repairable->setVisible(isRepairable());
    }
    updateRepairDue();
}

void UnitRobot::reportLevelHealth() {
    // The second test also guards getLivesFor, which divides by the full health.
    if (!_useAsLevelHealth || getHealth() <= 0) {
        return;
    }
    const int shown = getLivesFor(getCurrentHealth());
    if (shown != _reportedLevelHealth) {
        // The count moves by what the robot's health gained or lost: lives that raiders took at the gate are not the
        // robot's, and no repair gives them back.
        ScoreCounter& score = ScoreCounter::shared();
        // Say the battle began with 20 lives and raiders took 3, leaving 17. A robot down to 75 %
        // is worth 15, so the count becomes 17 + 15 - 20 = 12.
        score.setMoney(kScore::Life, score.getMoney(kScore::Life) + shown - _reportedLevelHealth, false);
        _reportedLevelHealth = shown;
    }
}

// Needs a full health above 0; the callers check it. Health below 0 counts as 0.
int UnitRobot::getLivesFor(float health) const {
    const float share = std::max(health, 0.f) / getHealth();
    const float lives = share * static_cast<float>(_initialLevelHealth);
    // Rounds up in the lower half, so that the last life lasts as long as any health does: 1 % of
    // 20 lives is 0.2 and shows 1. Rounds down in the upper half, so that a loss shows early: 99 %
    // is 19.8 and shows 19.
    return static_cast<int>(share < 0.5f ? std::ceil(lives) : std::floor(lives));
}

int UnitRobot::getShownGain(float before) const {
    if (!_useAsLevelHealth || getHealth() <= 0) {
        return Hero::getShownGain(before);
    }
    // The difference of two rounded counts, to agree with the lives on show: with 20 lives, going
    // from 50 % to 75 % gives 5, while a small gain may give 0.
    return getLivesFor(getCurrentHealth()) - getLivesFor(before);
}

void UnitRobot::on_die_finish() {
    if (_useAsLevelHealth) {
        // Set outright and not by difference: the robot's death takes the remaining lives, whoever
        // cost the others.
        ScoreCounter::shared().setMoney(kScore::Life, 0, false);
    } else {
        clearRevivalPending();
        runEvent("on_die_finish");
        // Filled up while healthObserver may still be muted; the unmuting comes last.
        setCurrentHealth(getDefaultHealth() * getRate());
    }
    // The hero's death silenced them.
    if (healthObserver.isMuted()) {
        healthObserver.unmute();
    }
}
