// The buttons, the back key, the wave icons and the developer's console.

#include "app/ABTest.h"
#include "battle/board/GameBoard.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/WaveIcon.h"
#include "battle/scene/FieldCaptions.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/GameScene.h"
#include "battle/units/Unit.h"
#include "cards/CardsStack.h"
#include "devtools/CheatNode.h"
#include "engine/base/Scheduler.h"
#include "engine/widgets/MenuItem.h"
#include "engine/widgets/MessageBox.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManager.h"
#include "online/OnlineConnector.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "shop/ShopLayer2.h"
#include "zb/Config.h"
#include "zb/NodeUtils.h"
#include "zb/text/Strings.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/Language.h"
#include "zb/ui/Scroller.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kWaveIconZOrder = 100;
// Between a wave icon and a portrait.
constexpr float kWaveIconGap = 20;
// The room that a skull leaves above a card of the hand that can be played, where the player drags it up out of its
// row.
constexpr float kCardLift = 20;
constexpr int kCheatGears = 1000;

void show(engine::Node* node, bool visible) {
    if (node) {
        node->setVisible(visible);
    }
}

// The HUD's buttons that show, such as a hero's abilities, the skulls' own left out: a skull stepping aside from a
// way-mark or a tower must not land on one, where it would hide it and take its taps.
void addShownButtons(const engine::Node& node, std::vector<engine::Rect>& boxes) {
    if (!node.isVisible() || dynamic_cast<const WaveIcon*>(&node)) {
        return;
    }
    if (dynamic_cast<const engine::MenuItem*>(&node)) {
        if (const engine::Rect box = getShownBox(node); !box.size.isEmpty()) {
            boxes.push_back(box);
        }
        return;
    }
    for (const auto& child : node.getOwnChildren()) {
        addShownButtons(*child, boxes);
    }
}

int getLevelsNeededForAutoPlay() {
    const int tested = strToInt(ABTest::shared().getStringValue().getValue("AutoPlayAfter"));
    return tested != 0 ? tested : Config::shared().get<int>("autoplay_after_level");
}

void upgradeAllTowers(GameBoard& board) {
    board.forEachUnit([](Unit& unit) {
        for (std::size_t line = 0; unit.getType() == UnitType::Tower && line < unit.getCountUpgrades(); ++line) {
            if (unit.isCanUpgrade(line)) {
                unit.upgrade(line);
            }
        }
    });
}

} // namespace

bool GameInterface::setProperty(int id, const std::string& value) {
    return id == xmlLoader::kEnabled ? setProperty("enabled", value) : NodeExt::setProperty(id, value);
}

bool GameInterface::setProperty(const std::string& name, const std::string& value) {
    if (name == "enablescaling") {
        setEnableScaling(strToBool(value));
    } else if (name == "enabled") {
        setEnabled(strToBool(value));
    } else if (name == "dispatchbackbutton") {
        setDispatchKeyboard(strToBool(value));
    } else {
        return NodeExt::setProperty(name, value);
    }
    return true;
}

MenuCallback GameInterface::get_callback_by_description(const std::string& description) {
    if (description.starts_with("shop:")) {
        return ShopLayer2::dispatch_query(description);
    }
    if (description == "openshop") {
        return [this](engine::Ref* sender) { _scene->openShop2(sender, true); };
    }
    if (description == "pause") {
        return [this](engine::Ref* sender) { _scene->openPause(sender); };
    }
    if (std::string flag; startsWith(description, "timerate:", flag)) {
        return [this, fast = strToBool(flag)](engine::Ref* sender) { bt_timerate(sender, fast); };
    }
    if (description == "autoplay:on") {
        return [this](engine::Ref*) { requestAutoPlay(); };
    }
    if (description == "autoplay:off") {
        return [this](engine::Ref*) { setAutoPlay(false); };
    }
    return NodeExt::get_callback_by_description(description);
}

void GameInterface::bt_timerate(engine::Ref* /*sender*/, bool fast) {
    show(_fastButton.get(), fast);
    show(_normalButton.get(), !fast);
    _layer->setFastMode(fast);
}

void GameInterface::switchTimerate() {
    bt_timerate(nullptr, !_layer->isFastMode());
}

void GameInterface::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::Back && _dispatchKeyboard) {
        _scene->openPause(nullptr);
    }
}

bool GameInterface::isAutoPlayOpen() {
    return UserData::shared().level_getCountPassed() >= getLevelsNeededForAutoPlay();
}

void GameInterface::showAutoPlayLock() {
    show(getChildByPath("menu/autoplay_on/lock"), !isAutoPlayOpen());
}

void GameInterface::requestAutoPlay() {
    const int needed = getLevelsNeededForAutoPlay();
    const int won = UserData::shared().level_getCountPassed();
    if (isAutoPlayOpen()) {
        setAutoPlay(true);
    } else {
        xmlLoader::macros::set("level", toStr(needed));
        xmlLoader::macros::set("levels_won", toStr(won));
        DialogLayer::createAndRun("ini/dialogs/autoplay.xml", nullptr);
    }
}

void GameInterface::setAutoPlay(bool isOn) {
    if (isOn) {
        cancelCreateUnit(_pendingCard);
        getBoard().runAutoGameplay();
    } else {
        getBoard().stopAutoGameplay();
    }
    show(getChildByPath("menu/autoplay_on"), !isOn);
    show(getChildByPath("menu/autoplay_off"), isOn);
    setEnabledHand(!isOn);
}

namespace {

// What the battle says when nothing comes from the other side: its text and caption.
struct SilenceNotice {
    const char* text;
    const char* caption;
};
constexpr SilenceNotice kOwnLineDown{"online_noconnection_text", "online_noconnection_caption"};
constexpr SilenceNotice kOpponentSilent{"online_opponent_silent_text", "online_opponent_silent_caption"};

} // namespace

void GameInterface::connectStatus(bool connected) {
    if (!std::exchange(_isConnected, connected) || connected) {
        return;
    }
    // The opponent may have gone quiet while the player's own line to the server is fine: that is not his fault.
    const bool isOwnLineDown =
        OnlineConnector::shared().connectionState == OnlineConnector::ConnectionState::disconnected;
    const SilenceNotice& notice = isOwnLineDown ? kOwnLineDown : kOpponentSilent;
    Language& language = Language::shared();
    engine::showMessageBox(language.string(notice.text), language.string(notice.caption));
}

void GameInterface::withdrawConnectStatus() {
    Language& language = Language::shared();
    for (const SilenceNotice& notice : {kOwnLineDown, kOpponentSilent}) {
        engine::withdrawMessageBox(language.string(notice.text), language.string(notice.caption));
    }
}

std::vector<engine::Rect> GameInterface::getShownButtonBoxes() const {
    std::vector<engine::Rect> boxes;
    for (const auto& child : getOwnChildren()) {
        // A hint steps aside on its own, and the row of cards keeps to its strip at the foot of the screen.
        if (!dynamic_cast<const Tutorial*>(child.get()) && !dynamic_cast<const CardsStack*>(child.get())) {
            addShownButtons(*child, boxes);
        }
    }
    return boxes;
}

std::vector<engine::Rect> GameInterface::getWaveIconRooms() const {
    std::vector<engine::Rect> rooms;
    for (const IntrusivePtr<WaveIcon>& icon : _waveIcons) {
        if (!icon->isVisible()) {
            continue;
        }
        if (const engine::Rect room = icon->getButtonRoom(); !room.size.isEmpty()) {
            rooms.emplace_back(room.origin - engine::Vec2(kWaveIconGap, kWaveIconGap),
                               engine::Size(room.size.width + kWaveIconGap * 2, room.size.height + kWaveIconGap * 2));
        }
        if (const engine::Node* caption = icon->getCaption(); caption && caption->isVisible()) {
            if (const engine::Rect box = getShownBox(*caption); !box.size.isEmpty()) {
                rooms.push_back(box);
            }
        }
    }
    return rooms;
}

// A skull over a card that can be played would stand where the player takes it from the row and hide it as he drags
// it up; a grey card is kept clear of as a button alone.
void GameInterface::addCardLifts(std::vector<engine::Rect>& boxes) const {
    for (const auto& [name, stack] : _stacks) {
        const UICard* card = stack->getCardFront();
        if (!card || !stack->isVisibleInTree() || !card->isVisible() || !stack->isPlayable()) {
            continue;
        }
        if (const engine::Rect box = getRestingBox(*card); !box.size.isEmpty()) {
            boxes.emplace_back(box.minX(), box.maxY(), box.size.width, kCardLift);
        }
    }
}

void GameInterface::createIconForWave(const std::vector<engine::Vec2>& route, const WaveInfo& wave,
                                      UnitLayer routeLayer, const std::list<std::string>& /*creeps*/, float delay) {
    // Even a route without points gets its icon: the wave cannot start without one.
    const engine::Vec2 start = route.empty() ? engine::Vec2() : route.front();
    const auto startWave = [layer = _layer](WaveIcon* icon, float elapsed, float duration) {
        layer->startWave(icon, elapsed, duration,
                         icon->hasRunOut() ? GameLayer::WaveCaller::Clock : GameLayer::WaveCaller::Player);
    };
    if (const auto icon = WaveIcon::create(_layer->getScroller(), start, delay, _waveCooldown, startWave, routeLayer)) {
        // Nor does it stand jammed against a portrait, nor on the icon of a wave that comes by another route: stepping
        // aside from a tower's menu, it would land on that one and hide under it. The icon is its lambda's owner.
        icon->setBoxesToClear([this, self = icon.get()] {
            std::vector<engine::Rect> boxes = _layer->getBoxesForIconsToClear();
            const std::vector<engine::Rect> portraits = getPortraitRooms(kWaveIconGap);
            boxes.insert(boxes.end(), portraits.begin(), portraits.end());
            addShownButtons(*this, boxes);
            addCardLifts(boxes);
            for (const IntrusivePtr<WaveIcon>& other : _waveIcons) {
                const engine::Node* button = other.get() != self ? other->getChildByName("icon") : nullptr;
                if (const engine::Rect box = button ? getShownBox(*button) : engine::Rect(); !box.size.isEmpty()) {
                    boxes.push_back(box);
                }
            }
            return boxes;
        });
        // It would rather stand over a way-mark than far from its road.
        icon->setBoxesToClearWhereItCan([layer = _layer] { return layer->getWayMarkBoxes(); });
        // Its line is placed first of the field's lines once it has moved, so the lines are left out of what it keeps
        // clear of, and so is the skull itself where it stands now. So is a hint, which points at the skull wherever
        // that goes and would chase it.
        icon->setFieldFingerprint([this] {
            // A card that comes to be paid for changes the room that the skull keeps clear, but not always its look.
            FieldHash fingerprint;
            fingerprint.add(_layer->getFieldFingerprintThisFrame(this));
            for (const auto& [name, stack] : _stacks) {
                fingerprint.add(stack->isPlayable());
            }
            return fingerprint.get();
        });
        icon->setCaptionBoxesToClear([this, self = icon.get()] {
            std::vector<const engine::Node*> skipped{self};
            for (const FieldLine& line : _layer->getFieldLines()) {
                skipped.push_back(line.caption);
            }
            // Nor does it stand by a hero's portrait, where it would read as that button's caption.
            std::vector<engine::Rect> boxes = findWaveCaptionKeepClear(*_layer, this, skipped);
            const std::vector<engine::Rect> portraits = getPortraitRooms(kWaveIconGap);
            boxes.insert(boxes.end(), portraits.begin(), portraits.end());
            return boxes;
        });
        icon->setRoad(route);
        icon->setOthersHeld([this, self = icon.get()] {
            std::vector<engine::Vec2> others;
            for (const IntrusivePtr<WaveIcon>& other : _waveIcons) {
                // Roads that share their way in part further on, and their icons by stepping aside.
                if (other.get() != self && other->getRoutePoint() != self->getRoutePoint()) {
                    others.push_back(other->getHeldEntry());
                }
            }
            return others;
        });
        for (const IntrusivePtr<WaveIcon>& other : _waveIcons) {
            if (other->getRoutePoint() == start) {
                other->setSharesEntry(true);
                icon->setSharesEntry(true);
            }
        }
        icon->setBoxesToGiveWayTo([layer = _layer] { return layer->getTowerMenuBoxes(); });
        icon->setBoxesToShowThrough([this] {
            std::vector<engine::Rect> walkers;
            for (const auto& unit : getBoard().getUnits()) {
                if (unit->getType() == UnitType::Hero && unit->isVisible()) {
                    walkers.push_back(getFigureBox(*unit));
                }
            }
            return walkers;
        });
        // One call starts the wave on all its roads and pays once: the first of its skulls says what, and a second
        // price under the next would read as a second payment.
        if (_waveIcons.empty()) {
            icon->setBonusForCall([layer = _layer](float elapsed, float duration) {
                return layer->getEarlyCallBonus(elapsed, duration);
            });
        }
        // A wave that comes by several roads teaches its lesson once, by the first of its icons, and waits for it by
        // all.
        if (!wave.hint.empty() && _waveIcons.empty()) {
            icon->setHintEvent("level_wave_" + wave.hint);
        } else if (!wave.hint.empty()) {
            icon->setHeldWith(_waveIcons.front());
        }
        _waveIcons.push_back(icon);
        addChild(icon, kWaveIconZOrder, "waveicon");
    }
}

void GameInterface::removeIconsForWave() {
    for (const IntrusivePtr<WaveIcon>& icon : std::exchange(_waveIcons, {})) {
        icon->disarm();
        engine::scheduler().runOnMainThread([icon] { icon->removeFromParent(); });
    }
}

void GameInterface::showWaveIcons() {
    for (const IntrusivePtr<WaveIcon>& icon : _waveIcons) {
        icon->setActive(true);
    }
}

void GameInterface::createDevMenu() {
    const IntrusivePtr<CheatNode> console = CheatNode::create();
    if (!console) {
        addChild(engine::Node::create(), CheatNode::kZOrder);
        return;
    }
    using engine::KeyCode;
    const auto lose = [this] {
        ScoreCounter::shared().setMoney(kScore::Life, 0, false);
        getBoard().finishGame();
    };
    const auto addGears = [] { ScoreCounter::shared().addMoney(kScore::Gear, kCheatGears, false, ""); };
    console->addButton(
        "Speed", KeyCode::F1, [this] { switchTimerate(); }, true);
    console->addButton(
        "Win", KeyCode::F2, [this] { getBoard().finishGame(); }, true);
    console->addButton("Lose", KeyCode::F3, lose, true);
    console->addButton("Money", KeyCode::F4, addGears, true);
    console->addButton(
        "Upgrade towers", KeyCode::F5, [this] { upgradeAllTowers(getBoard()); }, true);
    addChild(console, CheatNode::kZOrder);
}
