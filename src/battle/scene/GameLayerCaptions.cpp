// GameLayer: the lines over the field that say how a unit or a card is used, and where each of them, the skulls'
// calls among them, takes its place.

#include "battle/scene/GameLayer.h"

#include "battle/board/GameBoard.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/HeroButton.h"
#include "battle/hud/TowerPrices.h"
#include "battle/hud/WaveIcon.h"
#include "battle/scene/FieldCaptions.h"
#include "battle/units/UnitInfo.h"
#include "cards/CardsController.h"
#include "cards/CardsStack.h"
#include "engine/scene/Director.h"
#include "engine/text/InkBox.h"
#include "engine/text/Label.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManager.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "zb/NodeUtils.h"
#include "zb/ui/EvenLines.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kUseCaptionZ = 99990;
// A line that has been seen this long has been read: it leaves this battle, and comes back in the next one until the
// player has done what it says.
constexpr float kUseCaptionSeenSeconds = 12;
// A line that says to keep a card stands this long once it begins to say so, and once the player presses or points at
// the card: standing as long as the card waits, a whole battle for the Repair card over a robot seldom hurt, it would
// be a fixture over the field.
constexpr float kWaitingCaptionSeconds = 5;

constexpr char kGuardhouseCard[] = "tower_barracks";
// Over a tower whose menu sells upgrades: it stands only while the gears pay for one, for the menu that it sends the
// player to would show each one red, and teach him nothing of buying.
constexpr char kTowerMenuCaption[] = "caption_tower_menu";
constexpr char kTowerMenuDoneKey[] = "used_tower_menu";
// Played on a whole robot the Repair card mends nothing: its line calls for a repair only once there is one to see,
// and says meanwhile, where its texts say so, to keep it for then.
constexpr char kRepairCard[] = "skill_repair";
// While a road mover's way is drawn, over the card that made it: how to draw it, and how to call it back, for the card
// is used only once a way is drawn. It stays as long as the drawing waits, and goes for good once a way is drawn.
constexpr char kRouteCaption[] = "caption_road_mover";
constexpr char kRouteDoneKey[] = "used_road_mover";
// While a hero's card waits for the road, over his portrait: where to click, and how to put the card back.
constexpr char kHeroCallCaption[] = "caption_hero_call";
constexpr char kHeroCallDoneKey[] = "used_hero_call";
// As far as the skull itself keeps from the heroes' portraits.
constexpr float kSkullLineFromPortraits = 20;

struct UseCaption {
    std::string text;
    // Saved once the player has done what the line says.
    std::string doneKey;
};

// What the line over a unit says, or none for a unit that has none.
std::optional<UseCaption> useCaptionFor(const Unit& unit) {
    if (unit.getType() == UnitType::Hero) {
        return dynamic_cast<const UnitRobot*>(&unit) ? UseCaption{"caption_robot_move", "used_robot_move"}
                                                     : UseCaption{"caption_hero_move", "used_hero_move"};
    }
    if (unit.getType() == UnitType::Tower && CardsController::shared().getCard(unit.getCardName())) {
        // The Guardhouse is used through its guards, whose flag its menu moves: a page tells a player who takes the
        // help so, and a line of its own one who declined it.
        if (unit.getCardName() == kGuardhouseCard && !UserData::shared().get<bool>("usetutorial", true) &&
            !UserData::shared().get<bool>("used_tower_barracks")) {
            return UseCaption{"caption_tower_barracks", "used_tower_barracks"};
        }
        const std::string showsMenu = unit.getParamCollection().get("showmenu");
        if (showsMenu != "no" && showsMenu != "false") {
            return UseCaption{kTowerMenuCaption, kTowerMenuDoneKey};
        }
    }
    return std::nullopt;
}

// An ability card of the hand, or a skill of the robot, says over it how it is played, where its texts say so.
std::optional<UseCaption> useCaptionForCard(const std::string& card) {
    if (const std::string text = "caption_" + card; Language::shared().isExist(text)) {
        return UseCaption{text, "used_card_" + card};
    }
    return std::nullopt;
}

bool hasUpgradeToBuy(const Unit& tower) {
    const int gears = ScoreCounter::shared().getMoney(kScore::Gear);
    for (std::size_t line = 0; line < tower.getCountUpgrades(); ++line) {
        if (canBuyUpgrade(tower, line, gears)) {
            return true;
        }
    }
    return false;
}

bool isPlayable(const CardsStack& stack) {
    return stack.isVisibleInTree() && stack.isEnabled() && !stack.isProgress() && stack.getCardsCount() > 0;
}

// The lines of such cards ask for a throw onto the raiders: over an empty road they would ask for one at nothing.
bool isThrownAtRaiders(const CardsStack& stack) {
    const Card* card = CardsController::shared().getCard(stack.getName());
    return card && card->thrownAtRaiders;
}

// Over an empty road such a card says to keep it for the raiders, and the Repair card over a whole robot to keep it for
// a hurt, where their texts say so: one played now would be spent on nothing. It says so for a while, and says what
// its own line says once there is something to play it on.
std::string waitingCaptionFor(const std::string& card) {
    const std::string text = "caption_" + card + "_wait";
    return Language::shared().isExist(text) ? text : std::string();
}

void sayInCaption(engine::Node& caption, const std::string& text) {
    if (auto* label = getNodeByPath<engine::Label>(&caption, "text")) {
        label->setString(Language::shared().string(text));
    }
}

// A card's line, too long for one line over its card, takes at most this many.
constexpr float kCardLineRows = 3;

// The plate across a portrait's foot is wider than its picture: a line beside the portrait keeps as far from those
// words, to either side, as from any other text.
constexpr float kFromPortraitWords = 16;

engine::Rect getLineOwnerBox(const engine::Node& owner) {
    engine::Rect box = getOwnerBox(owner);
    if (dynamic_cast<const HeroButton*>(&owner)) {
        recursiveApply(const_cast<engine::Node*>(&owner), [&box](engine::Node* node) {
            if (dynamic_cast<const engine::Label*>(node) && node->isVisibleInTree()) {
                const engine::Rect words = getShownBox(*node);
                box = box.unite({words.origin - engine::Vec2(kFromPortraitWords, 0),
                                 engine::Size(words.size.width + 2 * kFromPortraitWords, words.size.height)});
            }
        });
    }
    return box;
}

} // namespace

// None under the ground or in a leap, and no flyer for a keg; for the robot's Rockets, none beyond the reach around
// him within which a drop is taken.
bool GameLayer::hasRaidersToThrowAt(const std::string& card) const {
    const UnitLayer reach = UnitInfo::shared().info(card).allowTargets;
    const engine::Rect screen({}, engine::director().getDesignSize());
    const Card* played = CardsController::shared().getCard(card);
    const bool robotsSkill = played && played->type == Card::Type::Other;
    const UnitRobot* robot = _board->getRobot();
    if (robotsSkill && !robot) {
        return false;
    }
    return std::ranges::any_of(_board->getUnits(), [&](const auto& unit) {
        return unit->getType() == UnitType::Creep && unit->isAlive() && intersects(unit->getUnitLayer(), reach) &&
               unit->getUnitLayer() != UnitLayer::Immortal && unit->getParent() &&
               screen.contains(unit->getParent()->convertToWorldSpace(unit->getPosition())) &&
               (!robotsSkill || robot->isCanActivateSkill(card, unit->getPosition()));
    });
}

// A scratch the robot soon mends by himself is no hurt to spend the wrench on: the card says to keep it until its
// repair is due, as the repair line waits for.
bool GameLayer::wouldMendNothing(const std::string& card) const {
    const UnitRobot* robot = _board->getRobot();
    return card == kRepairCard && !(robot && robot->isRepairDue());
}

void GameLayer::showUseCaption(Unit& unit) {
    if (const std::optional<UseCaption> caption = useCaptionFor(unit)) {
        addUseCaption(unit, caption->text, caption->doneKey, *_objects);
    }
}

// A duel's player has played the levels: he is told nothing over his field.
void GameLayer::addUseCaption(engine::Node& owner, const std::string& text, const std::string& doneKey,
                              engine::Node& parent) {
    if (!getPlayerInterface() || _board->getGameMode() == GameMode::Multiplayer ||
        UserData::shared().get<bool>(doneKey) || _useCaptionsRead.contains(doneKey) ||
        std::ranges::any_of(_useCaptions, [&](const UseCaptionShown& shown) {
            // A single tower at a time.
            return shown.owner.get() == &owner || shown.doneKey == doneKey;
        })) {
        return;
    }
    const xmlLoader::macros::Temporal macros{{"use_caption_text", text}};
    if (const auto node = xmlLoader::load_node("ini/gamescene/use_caption.xml")) {
        node->setName(kUseCaptionName);
        node->setVisible(false);
        parent.addChild(node, kUseCaptionZ);
        UseCaptionShown& shown = _useCaptions.emplace_back(UseCaptionShown{&owner, node, doneKey});
        if (const auto* words = getNodeByPath<Text>(node.get(), "text")) {
            shown.oneLine = words->getStretch();
        }
    }
}

void GameLayer::showRouteCaption(const Unit& roadMover) {
    if (GameInterface* interface = getPlayerInterface()) {
        for (CardsStack* stack : interface->getPlayedStacks()) {
            if (stack->getName() == roadMover.getName()) {
                addUseCaption(*stack, kRouteCaption, kRouteDoneKey, *interface);
            }
        }
    }
}

void GameLayer::endRouteCaption(bool drawn) {
    endWaitingCaption(kRouteDoneKey, drawn);
}

void GameLayer::showHeroCallCaption(engine::Node& portrait) {
    if (GameInterface* interface = getPlayerInterface()) {
        addUseCaption(portrait, kHeroCallCaption, kHeroCallDoneKey, *interface);
    }
}

void GameLayer::endHeroCallCaption(bool called) {
    endWaitingCaption(kHeroCallDoneKey, called);
}

void GameLayer::endWaitingCaption(const std::string& doneKey, bool done) {
    if (done) {
        dropUseCaption(doneKey);
        return;
    }
    std::erase_if(_useCaptions, [&doneKey](const UseCaptionShown& shown) {
        const bool waiting = shown.doneKey == doneKey;
        if (waiting) {
            shown.caption->removeFromParent();
        }
        return waiting;
    });
}

void GameLayer::dropUseCaption(const Unit& unit) {
    if (const std::optional<UseCaption> caption = useCaptionFor(unit)) {
        dropUseCaption(caption->doneKey);
    }
}

void GameLayer::onCardUsed(const GameInterface& hand, const std::string& card) {
    if (&hand != getPlayerInterface()) {
        return;
    }
    if (const std::optional<UseCaption> caption = useCaptionForCard(card)) {
        dropUseCaption(caption->doneKey);
    }
    tellTutorial("level_card_used_" + card);
}

void GameLayer::dropUseCaption(const std::string& doneKey) {
    if (!UserData::shared().get<bool>(doneKey)) {
        UserData::shared().write(doneKey, true);
        UserData::shared().save();
    }
    // Any tower's menu teaches what the line over the first one said.
    std::erase_if(_useCaptions, [&](const UseCaptionShown& shown) {
        const bool done = shown.doneKey == doneKey;
        if (done) {
            shown.caption->removeFromParent();
        }
        return done;
    });
}

void GameLayer::remindToKeepCard(const std::string& card) {
    for (UseCaptionShown& shown : _useCaptions) {
        if (const auto* stack = dynamic_cast<const CardsStack*>(shown.owner.get());
            stack && shown.waiting && stack->getName() == card) {
            shown.waitingLeft = kWaitingCaptionSeconds;
            shown.pointedAt = true;
        }
    }
}

// A mouse that moves over a card points at it, as a finger would press it.
void GameLayer::onPointerMoved(engine::Vec2 location) {
    for (const UseCaptionShown& shown : _useCaptions) {
        if (const auto* stack = dynamic_cast<const CardsStack*>(shown.owner.get());
            stack && shown.waiting && stack->isVisibleInTree() && getShownBox(*stack).contains(location)) {
            remindToKeepCard(stack->getName());
            return;
        }
    }
}

void GameLayer::offerCardCaptions() {
    GameInterface* interface = getPlayerInterface();
    if (!interface) {
        return;
    }
    for (CardsStack* stack : interface->getPlayedStacks()) {
        if (const std::optional<UseCaption> caption = useCaptionForCard(stack->getName());
            caption && isPlayable(*stack)) {
            addUseCaption(*stack, caption->text, caption->doneKey, *interface);
        }
    }
}

std::vector<FieldLine> GameLayer::getFieldLines() const {
    std::vector<FieldLine> lines;
    if (const GameInterface* interface = getPlayerInterface()) {
        for (const auto& child : interface->getOwnChildren()) {
            if (auto* icon = dynamic_cast<WaveIcon*>(child.get()); icon && icon->getCaption()) {
                lines.push_back({icon->getCaption(), icon->getChildByName("icon")});
            }
        }
    }
    for (const UseCaptionShown& shown : _useCaptions) {
        lines.push_back({shown.caption.get(), shown.owner.get(), shown.crowded, shown.unplaced});
    }
    return lines;
}

// Where several roads come in side by side, each skull's call stands plainly by its own skull.
constexpr int kSkullLines = 1;

namespace {

// A field drawn smaller to fit a narrow screen would take its lines' words down with it: each is drawn larger by as
// much, so that it reads at the size it is laid out at.
void keepReadableSize(engine::Node& caption) {
    float fieldScale = 1;
    for (const engine::Node* step = caption.getParent(); step; step = step->getParent()) {
        fieldScale *= std::abs(step->getScaleY());
    }
    caption.setScale(fieldScale > 0 && fieldScale < 1 ? 1 / fieldScale : 1);
}

// A line over a card of the hand, or of the robot's skills, which the player reads as he points at the card.
bool isCardsLine(const engine::Node* owner) {
    return dynamic_cast<const CardsStack*>(owner) != nullptr;
}

// The box of the line as it shows when it is shown; by its letters, where asked. The box of a text holds room over its
// first line and under its last for letters that may reach there, which over the hand, where a card's line has little
// room, would keep it off a tower that its letters leave clear.
engine::Rect measureLine(engine::Node& caption, bool byLetters = false) {
    const bool wasVisible = caption.isVisible();
    caption.setVisible(true);
    engine::Rect box = getShownBox(caption);
    if (const auto* words = byLetters ? getNodeByPath<engine::Label>(&caption, "text") : nullptr) {
        if (const engine::Rect letters = engine::getInkBox(words->getLayout()); !letters.size.isEmpty()) {
            box = words->getNodeToWorldTransform().apply(letters);
        }
    }
    caption.setVisible(wasVisible);
    return box;
}

// The hand's other cards that show, towers' and heroes' among them, beside one of them.
std::vector<engine::Rect> findOtherCards(const GameInterface& interface, const CardsStack& card) {
    std::vector<engine::Rect> others;
    for (const CardsStack* stack : interface.getStacks()) {
        if (stack != &card && stack->isVisibleInTree()) {
            if (const engine::Rect box = getOwnerBox(*stack); !box.size.isEmpty()) {
                others.push_back(box);
            }
        }
    }
    return others;
}

// A card's line keeps to one line where that stands over the card alone, and wraps evenly within the room there
// otherwise.
void fitLineOverCard(engine::Node& caption, const Strech& oneLine, float room) {
    auto* words = getNodeByPath<Text>(&caption, "text");
    if (!words) {
        return;
    }
    words->setStretch(oneLine);
    words->setWidth(0);
    const engine::Rect shown = measureLine(caption);
    if (shown.size.width <= room || room <= 0) {
        return;
    }
    // The words wrap in the line's own points, and the room is the screen's.
    const engine::Rect hundred = caption.getNodeToWorldTransform().apply(engine::Rect(0, 0, 100, 100));
    const float width = room * 100 / std::max(hundred.size.width, 1.f);
    Strech wrapped = oneLine;
    wrapped.size = engine::Size(width, oneLine.size.height * kCardLineRows);
    words->setStretch(wrapped);
    wrapBalanced(*words, width);
}

} // namespace

// Every line of the field takes its place here: the skull's first, as the call to begin, then the others in the order
// they came. A line with no clear place beside its owner waits unseen until one is; a card's line, which stands only
// for a moment, takes the place over its card that covers least instead. Gathering what the lines keep clear
// of is most of the cost, so they are laid out again only once something that they stand by or keep clear of, or one
// of the lines themselves, has changed: while the field rests they stand where they were put.
void GameLayer::placeFieldCaptions(float dt) {
    offerCardCaptions();
    std::erase_if(_useCaptions, [this, dt](UseCaptionShown& shown) {
        const engine::Node* owner = shown.owner.get();
        const auto* unit = dynamic_cast<const Unit*>(owner);
        // A fallen hero is not moved: his line would only stand over the word of his fall.
        const bool gone =
            !owner || !owner->getParent() || (unit && unit->getType() == UnitType::Hero && !unit->isAlive());
        // Only the line that says how the card is played counts as read: not the one that says to wait.
        if (shown.caption->isVisible() && shown.waiting) {
            shown.waitingLeft -= dt;
            shown.pointedAt = shown.pointedAt && shown.waitingLeft > 0;
        } else if (shown.caption->isVisible()) {
            shown.seenSeconds += dt;
        }
        const bool read = shown.seenSeconds >= kUseCaptionSeenSeconds && shown.doneKey != kRouteDoneKey &&
                          shown.doneKey != kHeroCallDoneKey;
        if (read) {
            _useCaptionsRead.insert(shown.doneKey);
        }
        if (gone || read) {
            shown.caption->removeFromParent();
        }
        return gone || read;
    });

    gatherFieldLines();
    if (_fieldLines.empty()) {
        _fieldLayoutKey.reset();
        return;
    }
    GameInterface* interface = getPlayerInterface();
    const std::size_t inputs = getFieldLayoutInputs(interface);
    if (_fieldLayoutKey == getFieldLayoutKey(inputs)) {
        return;
    }
    layOutFieldLines(interface);
    ++_fieldLayouts;
    // Measured where they now stand, so that the next frame finds them there.
    for (FieldLinePlaced& line : _fieldLines) {
        line.shownBox = measureLine(*line.caption, isCardsLine(line.owner));
    }
    _fieldLayoutKey = getFieldLayoutKey(inputs);
}

void GameLayer::gatherFieldLines() {
    _fieldLines.clear();
    if (GameInterface* interface = getPlayerInterface()) {
        for (const auto& child : interface->getOwnChildren()) {
            if (auto* icon = dynamic_cast<WaveIcon*>(child.get()); icon && icon->getCaption()) {
                const engine::Node* button = icon->getChildByName("icon");
                const bool says = std::ranges::any_of(icon->getCaption()->getOwnChildren(),
                                                      [](const auto& part) { return part->isVisible(); });
                _fieldLines.push_back({icon->getCaption(), button, &icon->captionSide(),
                                       button && button->isVisible() && icon->isVisibleInTree() && says, kSkullLines,
                                       icon});
            }
        }
    }
    // A hint that is up says it already, at more length: the lines over units and cards wait until it has gone. The
    // line of a road mover whose way is being drawn does not: the field waits for that drawing, or its cancel, and a
    // hint that comes meanwhile tells of something else.
    const bool hintUp = TutorialManager::shared().getCurrent() != nullptr;
    const GameInterface* interface = getPlayerInterface();
    const engine::Rect screen({}, engine::director().getDesignSize());
    for (UseCaptionShown& shown : _useCaptions) {
        keepReadableSize(*shown.caption);
        const engine::Node* owner = shown.owner.get();
        const auto* stack = dynamic_cast<const CardsStack*>(owner);
        const bool thrown = stack && isThrownAtRaiders(*stack);
        const bool wasted =
            stack && ((thrown && !hasRaidersToThrowAt(stack->getName())) || wouldMendNothing(stack->getName()));
        const std::string waitingText = wasted ? waitingCaptionFor(stack->getName()) : std::string();
        if (stack && std::exchange(shown.waiting, !waitingText.empty()) != !waitingText.empty()) {
            sayInCaption(*shown.caption, shown.waiting ? waitingText : "caption_" + stack->getName());
            shown.waitingLeft = kWaitingCaptionSeconds;
            shown.pointedAt = false;
        }
        // Over a card, the line stands over it alone, not over the hand's next card as much: too long for that on one
        // line, it wraps.
        std::vector<engine::Rect> otherCards;
        if (stack && interface) {
            otherCards = findOtherCards(*interface, *stack);
            const float room = getRoomOverOwner(getLineOwnerBox(*stack), otherCards, screen);
            const auto* words = getNodeByPath<engine::Label>(shown.caption.get(), "text");
            if (words && (room != shown.fittedRoom || words->getString() != shown.fittedText)) {
                fitLineOverCard(*shown.caption, shown.oneLine, room);
                shown.fittedRoom = room;
                shown.fittedText = words->getString();
            }
        }
        const bool waitingShows = shown.waiting && shown.waitingLeft > 0;
        // A player who points at a card that says to keep it is about to spend it: he is told so under a hint too,
        // which speaks of something else.
        const bool heard = !hintUp || (waitingShows && shown.pointedAt);
        const auto* tower = shown.doneKey == kTowerMenuDoneKey ? dynamic_cast<const Unit*>(owner) : nullptr;
        const bool wanted =
            owner->isVisibleInTree() && (!tower || hasUpgradeToBuy(*tower)) &&
            (shown.doneKey == kRouteDoneKey ? _isRouteSelectMode
                                            : heard && (!stack || (isPlayable(*stack) && (!wasted || waitingShows))));
        _fieldLines.push_back({shown.caption.get(), owner, &shown.side, wanted});
        _fieldLines.back().likeOwner = std::move(otherCards);
        _fieldLines.back().crowded = &shown.crowded;
        _fieldLines.back().unplaced = &shown.unplaced;
    }
    for (FieldLinePlaced& line : _fieldLines) {
        line.shownBox = measureLine(*line.caption, isCardsLine(line.owner));
        line.ownerBox = !line.wanted ? engine::Rect()
                        : line.icon  ? line.icon->getButtonRoom()
                                     : getLineOwnerBox(*line.owner);
        line.reachFrom = line.wanted && line.icon ? line.icon->getFaceAtRest() : engine::Rect();
    }
}

// The field's summary covers the map, the places, the menu, the HUD and the hint. Besides it: what is drawn of each
// tower, which moves as it fires, and each skull that shows and whose line does not stand by it, for the lines keep off
// it as it pulses.
std::size_t GameLayer::getFieldLayoutInputs(GameInterface* interface) const {
    FieldHash inputs;
    inputs.add(getFieldFingerprintThisFrame(interface));
    const Tutorial* page = TutorialManager::shared().getCurrent();
    inputs.add(page);
    inputs.add(page && page->getDrag());
    for (const auto& unit : _board->getUnits()) {
        if (unit->getType() == UnitType::Tower && unit->isVisible()) {
            inputs.add(getOwnerBox(*unit));
        }
    }
    if (interface) {
        for (const auto& child : interface->getOwnChildren()) {
            const auto* icon = dynamic_cast<const WaveIcon*>(child.get());
            const bool standsBy = std::ranges::any_of(
                _fieldLines, [&](const FieldLinePlaced& line) { return line.icon == icon && line.wanted; });
            if (const engine::Node* button =
                    icon && icon->isVisible() && !standsBy ? icon->getChildByName("icon") : nullptr) {
                inputs.add(getShownBox(*button));
            }
        }
    }
    return inputs.get();
}

std::size_t GameLayer::getFieldFingerprintThisFrame(const engine::Node* interface) const {
    const std::uint64_t frame = engine::director().getFrameCount();
    if (!_fieldFingerprint || _fieldFingerprint->frame != frame || _fieldFingerprint->interface != interface) {
        _fieldFingerprint = {frame, interface, getFieldFingerprint(const_cast<GameLayer&>(*this), interface)};
    }
    return _fieldFingerprint->value;
}

std::size_t GameLayer::getFieldLayoutKey(std::size_t inputs) const {
    FieldHash key;
    key.add(inputs);
    for (const FieldLinePlaced& line : _fieldLines) {
        key.add(line.caption);
        key.add(line.caption->isVisible());
        key.add(line.wanted);
        key.add(*line.side);
        key.add(line.shownBox);
        key.add(line.ownerBox);
        key.add(line.reachFrom);
        for (const engine::Rect& card : line.likeOwner) {
            key.add(card);
        }
    }
    return key.get();
}

void GameLayer::layOutFieldLines(GameInterface* interface) {
    std::vector<const engine::Node*> captions;
    std::vector<CaptionAsk> asks;
    for (const FieldLinePlaced& line : _fieldLines) {
        captions.push_back(line.caption);
        asks.push_back({line.ownerBox, line.shownBox.size, *line.side, line.group, line.reachFrom});
    }
    // The skull's line does not step aside for a hint's bubble, nor for a hand that presses, which make way for it:
    // once placed it holds its side. A hand that shows a drag sweeps across the field, and the line stands off its way.
    // The other lines step aside from all of the hint.
    std::vector<engine::Rect> field;
    const std::vector<engine::Rect> keepClear = findCaptionKeepClear(*this, interface, captions, false, &field);
    std::vector<engine::Rect> skullClear = getTowerPlaceRooms();
    // Beside a hero's portrait the skull's line would read as that button's caption: it keeps a gap from them.
    if (interface) {
        const std::vector<engine::Rect> portraits = interface->getPortraitRooms(kSkullLineFromPortraits);
        skullClear.insert(skullClear.end(), portraits.begin(), portraits.end());
    }
    std::vector<engine::Rect> hintRoom;
    if (const Tutorial* page = TutorialManager::shared().getCurrent();
        page && page->isVisibleInTree() && page->isRunning()) {
        hintRoom = page->findRoomTaken();
        if (page->getDrag()) {
            const std::vector<engine::Rect> drag = page->findHandRoom();
            skullClear.insert(skullClear.end(), drag.begin(), drag.end());
        }
    }
    for (std::size_t index = 0; index < _fieldLines.size(); ++index) {
        asks[index].alsoClear = _fieldLines[index].icon ? &skullClear : &hintRoom;
        asks[index].likeOwner = _fieldLines[index].likeOwner.empty() ? nullptr : &_fieldLines[index].likeOwner;
        asks[index].neverWaits = isCardsLine(_fieldLines[index].owner);
    }
    const auto isAsked = [&](std::size_t index) {
        return _fieldLines[index].wanted && !asks[index].owner.size.isEmpty() && !asks[index].size.isEmpty();
    };
    std::vector<CaptionAsk> wanted;
    for (std::size_t index = 0; index < _fieldLines.size(); ++index) {
        if (isAsked(index)) {
            wanted.push_back(asks[index]);
        }
    }
    const engine::Rect screen({}, engine::director().getDesignSize());
    const std::vector<std::optional<CaptionPlace>> places = placeCaptions(wanted, keepClear, screen, field);
    std::size_t next = 0;
    for (std::size_t index = 0; index < _fieldLines.size(); ++index) {
        const FieldLinePlaced& line = _fieldLines[index];
        const std::optional<CaptionPlace> place = isAsked(index) ? places[next++] : std::nullopt;
        line.caption->setVisible(place.has_value());
        if (line.crowded) {
            *line.crowded = place && place->crowded;
            *line.unplaced = isAsked(index) && !place && asks[index].neverWaits;
        }
        if (!place) {
            continue;
        }
        *line.side = place->side;
        engine::Node* parent = line.caption->getParent();
        const engine::Vec2 shift = place->box.origin - line.shownBox.origin;
        const engine::Vec2 anchor = parent->convertToWorldSpace(line.caption->getPosition()) + shift;
        line.caption->setPosition(parent->convertToNodeSpace(anchor));
    }
}
