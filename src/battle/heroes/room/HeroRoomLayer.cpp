/*
 * Runs the screen where the player looks through the heroes, buys, chooses and levels them, and
 * spends tokens on their abilities. init() loads the layout, collects its parts, fills the list
 * and shows the first hero; if a part is missing, _children stays null and the list stays empty.
 * Presses come in through callbacks found by description, change the data of the displayed hero
 * and then refresh the parts of the screen that show it. Ability levels and tokens stay
 * unconfirmed until another hero is shown or the room is closed, which saves them, or until they
 * are reset. The state of the smart button decides both what its press does and what the price
 * line says, so updateSmartButton() must follow any change to the hero's access or level.
 */
#include "battle/heroes/room/HeroRoomLayer.h"

#include "battle/heroes/progression/HeroSerializer.h"
#include "engine/base/Log.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "playerdata/ScoreCounter.h"
#include "shop/ShopLayer2.h"
#include "zb/text/Conversions.h"
#include "zb/ui/Language.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/XmlLoader.h"

#include <cmath>
#include <fmt/core.h>
#include <stdexcept>

using heroes::Ability;

namespace {

constexpr std::string_view kRoot = "content/";
constexpr const char* kNoGoldDialog = "ini/dialogs/heroresurrect.xml";
constexpr const char* kLevelPrice = "hero_room_level_price";
constexpr std::string_view kLevelShortOfPadlock = "hero_room_level_price_short_of_padlock";
constexpr const char* kVideoPlace = "hero_room";

// Looks the part up under "content/", so "preview" means content/preview. A part that is absent,
// or not of the type asked for, throws, and tryInitChildren() catches that.
template <class T>
T* need(HeroRoomLayer& layer, const std::string& path) {
    auto* part = layer.getPart<T>(fmt::format("{}{}", kRoot, path));
    if (!part) {
        throw std::runtime_error("no " + path);
    }
    return part;
}

// The same text names the row in the layout and describes its + button to
// get_callback_by_description(), so the two must change together: index 2 gives "ability_2".
std::string abilityRow(std::size_t index) {
    return fmt::format("ability_{}", index);
}

} // namespace

// Collects every part once, so that the update methods can use the pointers without checking each.
// One missing part fails the whole set.
HeroRoomLayer::Children::Children(HeroRoomLayer& layer) {
    for (std::size_t ability = 0; ability < heroes::kAbilityCount; ++ability) {
        const std::string row = abilityRow(ability);
        for (std::size_t token = 0; token < tokenSprites[ability].size(); ++token) {
            tokenSprites[ability][token] = need<engine::Sprite>(layer, fmt::format("{}/token_{}", row, token));
            slotSprites[ability][token] = need<engine::Node>(layer, fmt::format("{}/slot_{}", row, token));
        }
        addButtons[ability] = need<zbMenuItem>(layer, fmt::format("{}/menu/add", row));
        abilityIcons[ability] = need<engine::Sprite>(layer, fmt::format("{}/icon", row));
        // The layout needs a description only in the first kOwnAbilities rows and a label only in
        // the first kNamedAbilities. updateHeroAbilities() keeps to the same limits, as the
        // pointers beyond them are not filled here.
        if (ability < kOwnAbilities) {
            abilityAbouts[ability] = need<Text>(layer, fmt::format("{}/about", row));
        }
        if (ability < kNamedAbilities) {
            abilityLabels[ability] = need<Text>(layer, fmt::format("{}/label", row));
        }
    }
    preview = need<engine::Sprite>(layer, "preview");
    heroTitle = need<Text>(layer, "hero_title");
    tokensCounter = need<Text>(layer, "tokens_count");
    scrollMenu = need<ScrollMenu>(layer, "scroll");
    smartButton = need<zbMenuItem>(layer, "menu/smart_button");
    resetButton = need<zbMenuItem>(layer, "menu/reset");
    levelPrice = need<engine::Node>(layer, "menu/price");
    levelPriceText = need<Text>(layer, "menu/price/text");
    experienceBar = need<engine::ProgressTimer>(layer, "exp_bar/fill");
    experienceText = need<Text>(layer, "exp_bar/text");
}

bool HeroRoomLayer::init() {
    if (!BlurredLayer::init()) {
        return false;
    }
    load(Info::kPath);
    tryInitChildren();
    // Gold had from elsewhere while the room is open, the shop's say, changes what a level leaves.
    _goldWatch = ScoreCounter::shared().observer(kScore::Gold).subscribe([this](int) { updateLevelPrice(); });
    _heroes = HeroSerializer::shared().getHeroes();
    // Without the parts the room still opens, with no list and no displayed hero.
    if (_children) {
        fillHeroesScroll();
        changeDisplayedHero(0);
    }
    return true;
}

// A layout applied again from outside, as by a button that pushes the file, would show its placeholders.
void HeroRoomLayer::onLoaded() {
    BlurredLayer::onLoaded();
    // A load that comes before init() has shown a hero has nothing to fill in yet.
    if (_children && _displayedHero) {
        _children->scrollMenu->align(1);
        updateAll();
    }
}

// A layout that lacks a part is logged and leaves _children null instead of ending the game, so
// code that can run in that case has to check the pointer first.
void HeroRoomLayer::tryInitChildren() {
    try {
        _children = std::make_shared<Children>(*this);
    } catch (const std::exception& error) {
        engine::log("error creating class");
        engine::log("{}", error.what());
        _children.reset();
    }
}

MenuCallback HeroRoomLayer::get_callback_by_description(const std::string& description) {
    if (description == "close" || description == "disappearance") {
        return [this](engine::Ref*) { onClose(); };
    }
    if (description == "smart_button") {
        return [this](engine::Ref*) { onSmartButton(); };
    }
    if (description == "reset") {
        return [this](engine::Ref*) {
            resetAbilitiesLevels(_displayedHero);
            updateTokensCounter();
            updateHeroTokens();
        };
    }
    if (description == "advertising") {
        return [this](engine::Ref*) { onAdvertising(); };
    }
    // Each + button carries its row's name as its description. The ability's index is captured by
    // value, since the callback runs long after the loop has ended.
    for (std::size_t ability = 0; ability < heroes::kAbilityCount; ++ability) {
        if (description == abilityRow(ability)) {
            return [this, ability](engine::Ref*) {
                increaseAbilityLevel(_displayedHero, Ability(ability));
                updateTokensCounter();
                updateHeroTokens();
            };
        }
    }
    // Descriptions that the room does not know are left to the base layer.
    return BlurredLayer::get_callback_by_description(description);
}

void HeroRoomLayer::fillHeroesScroll() {
    for (std::size_t index = 0; index < _heroes.size(); ++index) {
        heroes::IPersonalHeroData* hero = _heroes[index];
        const auto item = xmlLoader::load_node(Info::kPathToItemXml);
        auto* extension = dynamic_cast<NodeExt*>(item.get());
        if (!item || !extension) {
            continue;
        }
        item->setName(hero->getDescriptor()->getName());
        // Each row goes down by one step for every item already in the list, so the third is two
        // steps below its place in the file. The count must therefore be read before addItem().
        item->setPositionY(item->getPositionY() -
                           static_cast<float>(_children->scrollMenu->getItemsCount()) * Info::kItemStep);
        _children->scrollMenu->addItem(item);
        _items.push_back(item);
        if (auto* icon = extension->getChildByPath<engine::Sprite>("content/icon")) {
            icon->setSpriteFrame(engine::spriteFrames().resolve(hero->getResources()->getAvailableIconPath()));
        }
        if (auto* locked = extension->getChildByPath<engine::Sprite>("content/icon_locked")) {
            locked->setSpriteFrame(engine::spriteFrames().resolve(hero->getResources()->getDisableIconPath()));
        }
        if (auto* name = extension->getChildByPath<Text>("content/name")) {
            name->setString("hero_name_" + hero->getDescriptor()->getName());
        }
        // The list presses and lets go of its items itself: a button inside one would keep the list's drags.
        if (auto* button = dynamic_cast<zbMenuItem*>(item.get())) {
            button->setCallback([this, index](engine::Ref*) { changeDisplayedHero(index); });
        }
        // Every row starts unselected; init() then marks the first through changeDisplayedHero(0).
        updateHeroIcons(index, false);
    }
    updateChosenMarks();
    // The list scrolls only as far as its laid-out rows reach.
    _children->scrollMenu->align(1);
}

// Does nothing for the hero already shown, for an index past the end, which includes 0 in an empty
// list, or without the layout's parts.
void HeroRoomLayer::changeDisplayedHero(std::size_t index) {
    if (index >= _heroes.size() || !_children || _heroes[index] == _displayedHero) {
        return;
    }
    if (_displayedHero) {
        // Stars left unconfirmed behind another hero would show here but count in no battle, and be gone after a
        // restart: leaving a hero keeps what was spent on it, as leaving the room does.
        saveAbilitiesLevels(_displayedHero);
        // Only the pointer to the old hero is kept, so his place in the list is searched for to
        // take the mark off his row.
        const auto shown = std::ranges::find(_heroes, _displayedHero);
        updateHeroIcons(static_cast<std::size_t>(shown - _heroes.begin()), false);
    }
    _displayedHero = _heroes[index];
    // The new hero is stored before anything is redrawn, because the update methods read
    // _displayedHero and take no hero of their own.
    updateHeroIcons(index, true);
    updateAll();
}

// Fills every part that depends on the hero. It checks neither the parts nor the hero, so the
// caller makes sure of both.
void HeroRoomLayer::updateAll() {
    updateHeroAbilities();
    updateTokensCounter();
    updateExperienceBar();
    updateSmartButton();
    updateHeroPreview();
    updateHeroTitle();
    updateHeroTokens();
}

// Shows the row as selected or not: the two icons take turns, and the frame appears only with the
// selection. A row without an item, or an item without one of these nodes, is passed over.
void HeroRoomLayer::updateHeroIcons(std::size_t index, bool selected) {
    auto* item = index < _items.size() ? dynamic_cast<NodeExt*>(_items[index].get()) : nullptr;
    if (!item) {
        return;
    }
    if (auto* icon = item->getChildByPath("content/icon")) {
        icon->setVisible(selected);
    }
    if (auto* locked = item->getChildByPath("content/icon_locked")) {
        locked->setVisible(!selected);
    }
    if (auto* frame = item->getChildByPath("content/selected")) {
        frame->setVisible(selected);
    }
}

// The mark shows the hero that the player has chosen to play, which need not be the one displayed
// in the room, so it is separate from the selection of a row.
void HeroRoomLayer::updateChosenMarks() {
    for (std::size_t index = 0; index < _items.size() && index < _heroes.size(); ++index) {
        if (auto* item = dynamic_cast<NodeExt*>(_items[index].get())) {
            if (engine::Node* mark = item->getChildByPath("content/chosen")) {
                mark->setVisible(HeroesPlayer::shared().isCurrentHero(_heroes[index]));
            }
        }
    }
}

void HeroRoomLayer::updateHeroAbilities() {
    for (std::size_t ability = 0; ability < heroes::kAbilityCount; ++ability) {
        _children->abilityIcons[ability]->setSpriteFrame(
            engine::spriteFrames().resolve(_displayedHero->getResources()->getIconPath(Ability(ability))));
    }
    const std::string hero = _displayedHero->getDescriptor()->getName();
    // Names and descriptions are text keys built from the hero and the ability, the name's with
    // "_name" at the end. A new hero therefore needs these keys in the language data.
    for (std::size_t ability = 0; ability < kNamedAbilities; ++ability) {
        _children->abilityLabels[ability]->setString(
            fmt::format("hero_ability_{}_{}_name", hero, heroes::toName(Ability(ability))));
    }
    for (std::size_t ability = 0; ability < kOwnAbilities; ++ability) {
        _children->abilityAbouts[ability]->setString(
            fmt::format("hero_ability_{}_{}", hero, heroes::toName(Ability(ability))));
    }
}

void HeroRoomLayer::updateTokensCounter() {
    _children->tokensCounter->setVerbatim(toStr(_displayedHero->getTokens()->availableTokens()));
}

void HeroRoomLayer::updateExperienceBar() {
    const heroes::IGettingExperience& experience = *_displayedHero->getExperience();
    _children->experienceBar->setPercentage(experience.getPercentage());
    // Whole points: a tenth of a level from training would otherwise read as 12.5/125.
    _children->experienceText->setVerbatim(
        experience.isMaxLevel()
            ? Language::shared().string("hero_room_exp_max")
            : fmt::format("{}/{}", static_cast<long>(std::floor(experience.getCurrentExperience())),
                          static_cast<long>(std::lround(experience.getRequiredExperienceForLevelUp()))));
}

void HeroRoomLayer::updateHeroPreview() {
    _children->preview->setSpriteFrame(
        engine::spriteFrames().resolve(_displayedHero->getResources()->getPreviewPath()));
}

void HeroRoomLayer::updateHeroTitle() {
    const Language& language = Language::shared();
    const std::string name = "hero_name_" + _displayedHero->getDescriptor()->getName();
    // The model counts a new hero's level from 0; a player counts from 1, as levels and cards do everywhere else.
    const unsigned shownLevel = _displayedHero->getExperience()->getCurrentLevel() + 1;
    // Put together from texts already looked up in the language, so it is set verbatim and not as
    // a key.
    _children->heroTitle->setVerbatim(
        fmt::format("{} {} {}", language.string(name), language.string("hero_room_lvl"), shownLevel));
}

// A row with nothing to buy, as a passive skill that the hero lacks or one that no level changes, shows no empty stars
// and no +: a button there would take nothing and do nothing.
void HeroRoomLayer::updateHeroTokens() {
    for (std::size_t ability = 0; ability < heroes::kAbilityCount; ++ability) {
        const heroes::IHavingAbilities& abilities = *_displayedHero->getAbilities();
        const unsigned level = abilities.getLevel(Ability(ability));
        const bool improvable = abilities.canImprove(Ability(ability));
        for (std::size_t token = 0; token < _children->tokenSprites[ability].size(); ++token) {
            // Stars fill from the left: level 2 shows tokens 0 and 1. The slots depend only on
            // whether the ability can improve, so the free places stay in view.
            _children->tokenSprites[ability][token]->setVisible(token < level);
            _children->slotSprites[ability][token]->setVisible(improvable);
        }
        // The + goes at the last level: with 4 levels, counted 0 to 3, it shows up to level 2.
        // increaseAbilityLevel() makes the same test, so the two must agree.
        _children->addButtons[ability]->setVisible(improvable && level + 1 < heroes::kAbilityLevels);
    }
    _children->resetButton->setEnabled(_displayedHero->getAbilities()->hasUnconfirmedLevels());
}

// The chosen hero is tested first, so only he can be levelled here; another playable hero has to
// be chosen before that, and one that is not playable has to be bought.
void HeroRoomLayer::updateSmartButton() {
    Children& children = *_children;
    if (HeroesPlayer::shared().isCurrentHero(_displayedHero)) {
        children.smartButton->setText("hero_room_level_up");
        children.smartButtonState = SmartButtonState::LevelUp;
    } else if (_displayedHero->getAccess()->isPlayable()) {
        children.smartButton->setText("hero_room_choose");
        children.smartButtonState = SmartButtonState::Choose;
    } else {
        children.smartButton->setText("hero_room_buy");
        children.smartButtonState = SmartButtonState::Buy;
    }
    // Comes last because the price line depends on the state set above.
    updateLevelPrice();
}

// A level, and a hero, are bought on one tap, with no question: while the gold that it leaves falls short of the next
// padlock on the map, the line under the button says so, before the player finds it out at the padlock. A hero's
// price is on the button itself, so for him the line shows only to say that.
void HeroRoomLayer::updateLevelPrice() {
    // The gold subscription made in init() can call this when there are no parts or no hero is
    // shown yet.
    if (!_children || !_displayedHero) {
        return;
    }
    Children& children = *_children;
    const bool buying = children.smartButtonState == SmartButtonState::Buy;
    const bool levelling =
        children.smartButtonState == SmartButtonState::LevelUp && !_displayedHero->getExperience()->isMaxLevel();
    const heroes::IExclusiveAccess& access = *_displayedHero->getAccess();
    // What the purse would hold after the purchase: 500 gold and a price of 120 leave 380. The
    // value counts only when buying or levelling.
    const int kept =
        ScoreCounter::shared().getMoney(kScore::Gold) - (buying ? access.getPrice() : access.getLevelUpPrice());
    // Below 0 the purchase cannot be made, so there is nothing to say about what it leaves; the
    // press itself sends the player to the shop.
    const std::string padlock = (buying || levelling) && kept >= 0
                                    ? ShopLayer2::describePadlockAfter(
                                          kept, buying ? ShopLayer2::kGoldLeftShortOfPadlock : kLevelShortOfPadlock)
                                    : "";
    // For a level the line always shows, with the padlock's text if there is one and the plain
    // price otherwise. For a hero it shows only with the padlock's text, and for choosing or at
    // the highest level it is hidden.
    children.levelPrice->setVisible(levelling || (buying && !padlock.empty()));
    if (!padlock.empty()) {
        children.levelPriceText->setVerbatim(padlock);
    } else if (levelling) {
        children.levelPriceText->setString(kLevelPrice);
    }
}

// Acts on the state that updateSmartButton() stored, not on a new look at the hero, so a stale
// state would run the wrong action.
void HeroRoomLayer::onSmartButton() {
    if (!_children || !_displayedHero) {
        return;
    }
    switch (_children->smartButtonState) {
    case SmartButtonState::Choose:
        HeroesPlayer::shared().setCurrentHero(_displayedHero);
        HeroSerializer::shared().saveHero(_displayedHero);
        // The hero is now the current one, so the button turns from choosing to levelling and the
        // mark moves to his row.
        updateSmartButton();
        updateChosenMarks();
        break;
    case SmartButtonState::Buy:
        if (tryToBuyThis(_displayedHero->getAccess()->getPrice(), "shop_gold_missing_hero")) {
            _displayedHero->getAccess()->changeAccess(heroes::Access::Purchased);
            // The access has changed, so the button is worked out again and no longer offers the
            // purchase.
            updateSmartButton();
        }
        break;
    case SmartButtonState::LevelUp:
        // The highest level is tested first, and the || stops there, so no gold is taken for a
        // level that cannot be added.
        if (_displayedHero->getExperience()->isMaxLevel() ||
            !tryToBuyThis(_displayedHero->getAccess()->getLevelUpPrice(), "shop_gold_missing_hero_level")) {
            return;
        }
        _displayedHero->getExperience()->addLevel();
        // The new level can be the highest, which hides the price line, so the button is refreshed
        // along with the counters, the title, the stars and the bar.
        updateSmartButton();
        updateTokensCounter();
        updateHeroTitle();
        updateHeroTokens();
        updateExperienceBar();
        break;
    }
}

// A price equal to the purse is accepted. The gold is already taken when this returns true, so the
// caller must hand over the goods; on false nothing was taken and the player has been asked to
// visit the shop.
bool HeroRoomLayer::tryToBuyThis(int price, std::string_view missingText) {
    ScoreCounter& purse = ScoreCounter::shared();
    if (purse.getMoney(kScore::Gold) < price) {
        ShopLayer2::askToShopForMore(kNoGoldDialog, price, missingText);
        return false;
    }
    purse.subMoney(kScore::Gold, price, true, "HeroRoom");
    return true;
}

void HeroRoomLayer::onAdvertising() {
    // No video is offered for a hero at the highest level, as train() would give him nothing for
    // it.
    if (!_displayedHero || _displayedHero->getExperience()->isMaxLevel()) {
        return;
    }
    // The hero is the one shown at the press: the break covers the room, so nobody picks another meanwhile.
    _video.offer(Language::shared().string("tea_reward_training"));
    _video.show(this, kVideoPlace, [this, hero = _displayedHero](bool watched) {
        // A video that was not watched to its reward changes nothing.
        if (watched) {
            train(hero);
        }
    });
}

void HeroRoomLayer::train(heroes::IPersonalHeroData* hero) {
    heroes::IGettingExperience& experience = *hero->getExperience();
    if (experience.isMaxLevel()) {
        return;
    }
    // The award is a share of what the current level needs, so it is worth the same part of a
    // level at any stage: a share of 0.2 with 200 points required adds 40.
    experience.addExperience(Info::kAdvertisingAward * experience.getRequiredExperienceForLevelUp());
    // The experience is kept in any case; only the redrawing is left out when this hero is not on
    // the screen.
    if (hero != _displayedHero || !_children) {
        return;
    }
    updateSmartButton();
    updateExperienceBar();
    updateTokensCounter();
    updateHeroTitle();
}

// Closing confirms the levels bought for the displayed hero, as changing to another does. It works
// without a hero or the layout's parts too, so the room can always be closed.
void HeroRoomLayer::onClose() {
    saveAbilitiesLevels(_displayedHero);
    if (_children) {
        _children->experienceBar->setVisible(false);
    }
    disappearance();
}

void HeroRoomLayer::increaseAbilityLevel(heroes::IPersonalHeroData* hero, Ability ability) {
    // Both limits are checked before a token is asked for, so none is spent on an ability that
    // cannot take another level.
    if (!hero || !hero->getAbilities()->canImprove(ability) ||
        hero->getAbilities()->getLevel(ability) + 1 >= heroes::kAbilityLevels) {
        return;
    }
    // The level rises only if a token was given. Neither change is saved here, so the reset button
    // can still undo the pair.
    if (hero->getTokens()->askTokenDecrease()) {
        hero->getAbilities()->askLevelIncrease(ability);
    }
}

// Levels and tokens are saved together: one without the other would leave levels that no token
// paid for, or tokens spent on nothing. No hero is allowed and does nothing.
void HeroRoomLayer::saveAbilitiesLevels(heroes::IPersonalHeroData* hero) {
    if (hero) {
        hero->getAbilities()->save();
        hero->getTokens()->save();
    }
}

// Resets both sides together, for the same reason as they are saved together. The caller redraws
// the counter and the stars.
void HeroRoomLayer::resetAbilitiesLevels(heroes::IPersonalHeroData* hero) {
    if (hero) {
        hero->getAbilities()->reset();
        hero->getTokens()->reset();
    }
}
