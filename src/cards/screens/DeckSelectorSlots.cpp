// The deck row's locked slots: their locks and what each says opens it, the refusal of a card dropped on one, and
// their opening by a tea break's video or for gold.

#include "battle/scene/GameScene.h"
#include "cards/CardsController.h"
#include "cards/screens/DeckController.h"
#include "cards/screens/DeckSelector.h"
#include "engine/actions/Actions.h"
#include "platform/Analytics.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "shop/ProductDescriptionLayer.h"
#include "shop/ShopLayer2.h"
#include "zb/Config.h"
#include "zb/NodeUtils.h"
#include "zb/text/Strings.h"
#include "zb/ui/AudioEngine.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

const std::string kStarsLock = "ini/deckSelector/deck_selector_lock.xml";
const std::string kVideoLock = "ini/deckSelector/deck_selector_ads_lock.xml";
const std::string kGoldLock = "ini/deckSelector/deck_selector_crystal_lock.xml";
const std::string kShortOfGold = "ini/dialogs/heroresurrect.xml";
// Under "ini/shop/descriptions/", beside the card packs'.
const std::string kSlotDescription = "deck_slot";
constexpr const char* kVideoPlace = "deck_selector";
// Locks stand over the deck row's cards.
constexpr int kLockZOrder = 10;
// A slot is this much taller than its step along the row.
constexpr float kSlotHeightShare = 166.f / 122;
// The lock layouts are drawn the size of a card of a deck row at this scale; on a row of smaller cards they shrink with
// them, so that a lock keeps to its slot and off the card beside it.
constexpr float kLocksDrawnForScale = 0.68f;
constexpr char kSoundRefused[] = "##sound_failcreateunit##";
constexpr int kPadlockShakeTag = 51702;
constexpr int kRefusalNoteTag = 51703;
// How long the deck's note says what opens a slot before it says again what it said.
constexpr float kRefusalNoteSeconds = 3.5f;
template <class T, class Function>
void forEachDirectChild(engine::Node& node, Function function) {
    for (const auto& child : node.getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child.get())) {
            function(*typed);
        }
    }
}

} // namespace

IntrusivePtr<engine::Node> DeckSelector::loadLock(Lock kind) {
    const std::string& path = kind == Lock::Video ? kVideoLock : kind == Lock::Gold ? kGoldLock : kStarsLock;
    const xmlLoader::ScopedDirectory directory(this);
    return xmlLoader::load_node(path);
}

void DeckSelector::arrangeLocks() {
    const int slots = _deckController->getDeckSlots();
    const int locked = slots - _deckController->getMaxDeckSlots();
    if (locked <= 0) {
        return;
    }
    const bool useVideoLock = Config::shared().get<bool>("useLockForAds");
    const bool useGoldLock = Config::shared().get<bool>("useLockForCrystal");
    const std::map<int, CardsController::DeckSlot> stars = CardsController::shared().getSlotsStars();

    engine::Vec2 slot = _deckController->getDeckLastPos();
    const float delta = _deckController->getDeckDeltaX();
    for (int index = 0; index < locked; ++index, slot.x -= delta) {
        const Lock kind = useVideoLock && index == locked - 2  ? Lock::Video
                          : useGoldLock && index == locked - 1 ? Lock::Gold
                                                               : Lock::Stars;
        const IntrusivePtr<engine::Node> lock = loadLock(kind);
        if (!lock) {
            continue;
        }
        lock->setPosition(toOwnSpace(slot));
        // About the slot's middle, where the lock's own point stands, though a lock that is a menu spans the screen.
        lock->setAnchorPoint({0, 0});
        lock->setScale(std::min(1.f, _deckController->getScaleX() / kLocksDrawnForScale));
        addChild(lock, kLockZOrder);

        if (kind == Lock::Gold) {
            _goldLock = lock;
            const int price = CardsController::shared().getSlotForCrystal();
            forEachDirectChild<Text>(*lock, [&](Text& label) { label.setVerbatim(toStr(price)); });
            // Short of the price, the tag wears the grey of a button that cannot be used, as every price does.
            const bool isShort = ScoreCounter::shared().getMoney(kScore::Gold) < price;
            for (const auto& [name, isShown] :
                 {std::pair("buy/content/tag", !isShort), {"buy/content/tag_short", isShort}}) {
                if (engine::Node* tag = getNodeByPath(lock.get(), name)) {
                    tag->setVisible(isShown);
                }
            }
            forEachDirectChild<zbMenuItem>(
                *lock, [this](zbMenuItem& item) { item.setCallback([this](engine::Ref*) { openSlotsForCrystal(); }); });
            _lockedSlots.push_back({lock, getNodeByPath(lock.get(), "buy/content/lock"),
                                    formatText(Language::shared().string("deck_lock_opens_gold"), price)});
        } else if (kind == Lock::Video) {
            _videoLock = lock;
            forEachDirectChild<zbMenuItem>(
                *lock, [this](zbMenuItem& item) { item.setCallback([this](engine::Ref*) { showAds(); }); });
            _lockedSlots.push_back({lock, getNodeByPath(lock.get(), "watch/content/lock"),
                                    Language::shared().string("deck_lock_opens_video")});
        } else {
            // One slot counts as opened for gold, and with the video's lock one more as opened by a video.
            const int key = slots - 1 - index - (useVideoLock ? 1 : 0);
            const auto found = stars.find(key);
            const CardsController::DeckSlot need = found != stars.end() ? found->second : CardsController::DeckSlot();
            if (auto* label = getNodeByPath<Text>(lock.get(), "count_stars/label_count")) {
                label->setVerbatim(toStr(need.stars));
            }
            if (engine::Node* unavailable = getNodeByPath(lock.get(), "not_available")) {
                unavailable->setVisible(!need.available);
            }
            _lockedSlots.push_back({lock, getNodeByPath(lock.get(), "lock"),
                                    need.available
                                        ? formatText(Language::shared().string("deck_lock_opens_stars"), need.stars)
                                        : Language::shared().string("deck_lock_closed")});
        }
    }
}

void DeckSelector::refuseDropOnLock(engine::Vec2 worldPoint) {
    const engine::Vec2 point = convertToNodeSpace(worldPoint);
    const float halfSlot = _deckController->getDeckDeltaX() * _deckController->getScaleX() / 2;
    const auto found = std::ranges::find_if(_lockedSlots, [&](const LockedSlot& slot) {
        const engine::Vec2 middle = slot.lock->getPosition();
        return slot.lock->isVisible() && std::abs(point.x - middle.x) <= halfSlot &&
               std::abs(point.y - middle.y) <= halfSlot * kSlotHeightShare;
    });
    if (found == _lockedSlots.end()) {
        return;
    }
    AudioEngine::shared().playEffect(kSoundRefused);
    if (engine::Node* padlock = found->padlock) {
        padlock->stopActionByTag(kPadlockShakeTag);
        padlock->setRotation(0);
        // To angles, not by steps, so that a second shake leaves the padlock upright.
        padlock->runAction(engine::make<engine::Sequence>(engine::FiniteActions{
                               engine::make<engine::RotateTo>(0.05f, -14.f),
                               engine::make<engine::RotateTo>(0.08f, 12.f), engine::make<engine::RotateTo>(0.08f, -8.f),
                               engine::make<engine::RotateTo>(0.07f, 5.f), engine::make<engine::RotateTo>(0.05f, 0.f)}),
                           kPadlockShakeTag);
    }
    _opensLockedSlot = found->opensBy;
    showDeckNote();
    stopActionByTag(kRefusalNoteTag);
    runAction(engine::make<engine::Sequence>(engine::FiniteActions{engine::make<engine::DelayTime>(kRefusalNoteSeconds),
                                                                   engine::make<engine::CallFunc>([this] {
                                                                       _opensLockedSlot.clear();
                                                                       showDeckNote();
                                                                   })}),
              kRefusalNoteTag);
}

void DeckSelector::showAds() {
    if (!_videoLock || !_videoLock->isVisible()) {
        return;
    }
    _video.offer(Language::shared().string("tea_reward_deck_slot"));
    _video.show(this, kVideoPlace, [this](bool watched) {
        if (watched) {
            onVideoWatched();
        }
    });
}

void DeckSelector::onVideoWatched() {
    const float delta = _deckController->getDeckDeltaX() * _deckController->getScaleX();
    if (_goldLock && _goldLock->isVisible()) {
        _goldLock->setPositionX(_goldLock->getPositionX() + delta);
    }
    if (_videoLock && _videoLock->isVisible()) {
        _videoLock->setVisible(false);
        openOneMoreSlot();
        reportUnlock("ads");
    }
}

void DeckSelector::openSlotsForCrystal() {
    if (!_goldLock || !_goldLock->isVisible()) {
        return;
    }
    ProductDescriptionLayer::open(getSmartScene(), kSlotDescription,
                                  toStr(CardsController::shared().getSlotForCrystal()), this);
}

void DeckSelector::buySlotForGold() {
    if (!ProductDescriptionLayer::closeOpen(getSmartScene()) || !_goldLock || !_goldLock->isVisible()) {
        return;
    }
    const int price = CardsController::shared().getSlotForCrystal();
    if (ScoreCounter::shared().getMoney(kScore::Gold) < price) {
        ShopLayer2::askToShopForMore(kShortOfGold, price, "shop_gold_missing_slot");
        return;
    }
    reportUnlock("gems");
    {
        const UserData::Transaction transaction;
        ScoreCounter::shared().subMoney(kScore::Gold, price, true, "openslot");
        UserData::shared().save();
    }
    _goldLock->setVisible(false);
    openOneMoreSlot();
}

void DeckSelector::openOneMoreSlot() {
    _deckController->setMaxDeckSlots(_deckController->getMaxDeckSlots() + 1);
    showDeckNote();
    showEmptySlotNote();
}

void DeckSelector::reportUnlock(const std::string& how) const {
    if (!_scene) {
        return;
    }
    const LevelDescriptor& level = _scene->getLevel();
    analytics::gameplay::deck_slot_unlock(level.toString(LevelDescriptor::ZeroBased, '.'), toStr(level.getMode()),
                                          UserData::shared().level_getCountPassed(), how);
}
