#pragma once

#include "battle/heroes/progression/HeroModel.h"
#include "platform/RewardedVideo.h"
#include "zb/ObServer.h"
#include "zb/ui/BlurredLayer.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

class ScrollMenu;
class Text;
class zbMenuItem;
namespace engine {
class ProgressTimer;
class Sprite;
} // namespace engine

// Where the player looks over the ten heroes, chooses the one to take into battles, buys a level for gold and spends
// skill tokens on ability levels. Spending is kept when the room closes or another hero is shown, and "reset" takes
// back what was spent on the shown hero since.
class HeroRoomLayer final : public BlurredLayer {
public:
    enum class SmartButtonState { LevelUp, Choose, Buy };

    struct Info {
        static constexpr const char* kPath = "ini/heroRoom/hero_room.xml";
        static constexpr const char* kPathToItemXml = "ini/heroRoom/hero_item.xml";
        static constexpr float kItemStep = 165;
        static constexpr float kAdvertisingAward = 0.1f;
    };

    // The first, second and gift abilities differ from hero to hero; toughness and strength are alike for all.
    static constexpr std::size_t kOwnAbilities = 3;
    // Each of those has a name of its own: the first and second bear those of their buttons in battle, and the gift
    // one that says what it does.
    static constexpr std::size_t kNamedAbilities = 3;

    // The parts of the layout that the room changes, found once.
    struct Children {
        explicit Children(HeroRoomLayer& layer);

        std::array<std::array<engine::Sprite*, heroes::kAbilityLevels - 1>, heroes::kAbilityCount> tokenSprites{};
        std::array<zbMenuItem*, heroes::kAbilityCount> addButtons{};
        // The empty stars behind the bought ones.
        std::array<std::array<engine::Node*, heroes::kAbilityLevels - 1>, heroes::kAbilityCount> slotSprites{};
        engine::Sprite* preview = nullptr;
        Text* heroTitle = nullptr;
        std::array<engine::Sprite*, heroes::kAbilityCount> abilityIcons{};
        // The lines under the hero's own abilities, which say what each of them does.
        std::array<Text*, kOwnAbilities> abilityAbouts{};
        std::array<Text*, kNamedAbilities> abilityLabels{};
        Text* tokensCounter = nullptr;
        ScrollMenu* scrollMenu = nullptr;
        zbMenuItem* smartButton = nullptr;
        // Grey while no new star waits to be taken back.
        zbMenuItem* resetButton = nullptr;
        // What a level costs, under the button that buys it; shown only while the button does.
        engine::Node* levelPrice = nullptr;
        Text* levelPriceText = nullptr;
        engine::ProgressTimer* experienceBar = nullptr;
        // The words on the bar: the experience had, of what the next level needs.
        Text* experienceText = nullptr;
        SmartButtonState smartButtonState = SmartButtonState::LevelUp;
    };

    ENGINE_CREATE(HeroRoomLayer)

    bool init() override;
    void onLoaded() override;
    MenuCallback get_callback_by_description(const std::string& description) override;

    void changeDisplayedHero(std::size_t index);
    heroes::IPersonalHeroData* getDisplayedHero() const { return _displayedHero; }
    SmartButtonState getSmartButtonState() const {
        return _children ? _children->smartButtonState : SmartButtonState::LevelUp;
    }

    // One token for one working level; nothing without a token or at the last level.
    static void increaseAbilityLevel(heroes::IPersonalHeroData* hero, heroes::Ability ability);
    static void saveAbilitiesLevels(heroes::IPersonalHeroData* hero);
    static void resetAbilitiesLevels(heroes::IPersonalHeroData* hero);

private:
    void tryInitChildren();
    void fillHeroesScroll();
    void updateHeroIcons(std::size_t index, bool selected);
    // The hero who goes into the levels built for one wears a tick in the list, whichever hero is shown.
    void updateChosenMarks();
    void updateAll();
    void updateHeroAbilities();
    void updateTokensCounter();
    void updateExperienceBar();
    void updateHeroPreview();
    void updateHeroTitle();
    void updateHeroTokens();
    void updateSmartButton();
    void updateLevelPrice();
    void onSmartButton();
    // Training is the award of a tea break: the break is played first, and only one that runs to its end trains.
    void onAdvertising();
    void train(heroes::IPersonalHeroData* hero);
    void onClose();
    // Takes the gold, or offers the shop with `missingText`, which says what the gold was for.
    bool tryToBuyThis(int price, std::string_view missingText);

    heroes::IPersonalHeroData* _displayedHero = nullptr;
    std::vector<heroes::IPersonalHeroData*> _heroes;
    std::vector<IntrusivePtr<engine::Node>> _items;
    std::shared_ptr<Children> _children;
    RewardedVideo _video;
    Subscription _goldWatch;
};
