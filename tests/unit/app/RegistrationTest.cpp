/*
 * Checks that the type names which data files may use are booked in the factory under the right
 * classes. One table pairs each name with a predicate made from the class it should yield, and one
 * loop builds an object by name, then passes it to its predicate. The expectations do not stop the
 * test, so a single run reports each name that fails. The table is written by hand and the factory
 * is not asked what it holds, so a newly booked name is covered only once a row is added here.
 */
#include "battle/board/events/CombatEvents.h"
#include "battle/board/events/CreationEvents.h"
#include "battle/board/events/MapEvents.h"
#include "battle/board/events/RobotEvents.h"
#include "battle/heroes/Hero.h"
#include "battle/heroes/HeroButtonLayer.h"
#include "battle/heroes/HeroIncognito.h"
#include "battle/heroes/HeroValkiriya.h"
#include "battle/heroes/UnitRobot.h"
#include "battle/heroes/casters/HeroDino.h"
#include "battle/heroes/casters/HeroFlamer.h"
#include "battle/heroes/casters/HeroJatgirl.h"
#include "battle/heroes/casters/HeroRoboboy.h"
#include "battle/heroes/casters/HeroSpacemarine.h"
#include "battle/heroes/casters/HeroStrikers.h"
#include "battle/heroes/room/HeroRoomLayer.h"
#include "battle/hud/HeroButton.h"
#include "battle/hud/MenuTowerUpgrade.h"
#include "battle/units/IndicatorNode.h"
#include "battle/units/ShowDamageComponent.h"
#include "battle/units/effects/UnitVisualEffects.h"
#include "battle/units/kinds/BossDigger.h"
#include "battle/units/kinds/BossGorilla.h"
#include "battle/units/kinds/BossTeslafist.h"
#include "battle/units/kinds/Bullet.h"
#include "battle/units/kinds/BulletFirehairBumerang.h"
#include "battle/units/kinds/TowerSpawner.h"
#include "battle/units/kinds/UnitJumper.h"
#include "battle/units/kinds/UnitRoadMover.h"
#include "battle/units/kinds/UnitRocket.h"
#include "battle/units/kinds/UnitWithFadeEffects.h"
#include "cards/CardpackOpeningNode.h"
#include "cards/CardsStack.h"
#include "cards/NodeParameters.h"
#include "cards/UICard.h"
#include "cards/UICardInfo.h"
#include "cards/screens/DeckController.h"
#include "cards/screens/LayerAllCards.h"
#include "devtools/ABTestCheatNode.h"
#include "map/MapLocations.h"
#include "map/notifications/NotificationsLayer.h"
#include "map/notifications/NotifierNode.h"
#include "map/settings/SettingsLayer.h"
#include "meta/daily/DailyRewardNotificationLayer.h"
#include "playerdata/rewards/RewardCard.h"
#include "playerdata/rewards/RewardScore.h"
#include "shop/SpecialOfferNotification.h"
#include "support/GameTest.h"
#include "zb/Factory.h"

namespace {

// Each instantiation is a plain function with the same signature whatever T is, which lets
// predicates for unrelated classes sit in one table column.
template <class T>
bool isA(const engine::Ref* object) {
    // The cast looks at the object's runtime type and also accepts classes derived from T. A row
    // that expects Unit would therefore pass if the factory built a subclass of Unit, so name the
    // most specific class in the table. A null object gives false.
    return dynamic_cast<const T*>(object) != nullptr;
}

// Adds nothing to GameTest; it gives the suite its own name, and gtest makes a new instance for
// each TEST_F.
class Registration : public GameTest {};

// Every name that the game's data may give a type, and what it must build: a misspelt booking, or one that gives
// the wrong class, would leave a layout or a unit quietly short of a part.
TEST_F(Registration, EveryGameTypeNameBuildsItsClass) {
    // Must stay ahead of the first build, so that an object which looks up sheet pictures while it
    // is being made can find them.
    loadSheets();

    // The array takes its length from its rows, and their order has no effect on the result.
    const struct {
        // Has to match the booked name letter for letter, unusual spellings such as
        // "herotestsrive" included. It also labels the failure message.
        const char* name;
        // Takes the base class because that is how the loop holds what the factory returns.
        bool (*check)(const engine::Ref*);
    } types[] = {
        {"createunit", isA<EventCreateUnit>},
        {"createunit_reverseroute", isA<EventCreateUnitReverseRoute>},
        {"areadamage", isA<EventAreaDamage>},
        {"createeffect", isA<EventCreateEffect>},
        {"destroytarget", isA<EventDestroyTarget>},
        {"ratetowers", isA<EventRateTowers>},
        {"herotestsrive", isA<EventHeroTestDrive>},
        {"heromove", isA<EventHeroMoveTo>},
        {"jumptonearestunit", isA<EventJumpToNearestUnit>},
        {"spineAnimateRobot", isA<EventSpineAnimateRobot>},
        {"playsound_robot", isA<EventPlaySoundRobot>},
        {"stun", isA<EventStun>},
        {"eventgrid", isA<EventGrid>},
        {"eventchangecreep", isA<EventChangeCreep>},
        {"unit", isA<Unit>},
        {"hero", isA<Hero>},
        {"heroincognito", isA<HeroIncognito>},
        {"desant", isA<UnitDesant>},
        {"towerspawner", isA<TowerSpawner>},
        {"unitspawn", isA<TowerSpawner::UnitSpawn>},
        {"unit_jumper", isA<UnitJumper>},
        {"boss_teslafist", isA<BossTeslafist>},
        {"boss_gorilla", isA<BossGorilla>},
        {"boss_digger", isA<BossDigger>},
        {"charger", isA<UnitCharger>},
        {"bombing_airship", isA<UnitBombingAirship>},
        {"robot", isA<UnitRobot>},
        {"creep", isA<UnitWithFadeEffects>},
        {"bullet", isA<Bullet>},
        {"bullet_firehair_bumerang", isA<BulletFirehairBumerang>},
        {"unitrocket", isA<UnitRocket>},
        {"indicator_node", isA<IndicatorNode>},
        {"progressindicator_node", isA<ProgressIndicatorNode>},
        {"rewardscore", isA<RewardScore>},
        {"rewardcard", isA<RewardCard>},
        {"uicard", isA<UICard>},
        {"uicardinfo", isA<UICardInfo>},
        {"cardstack", isA<CardsStack>},
        {"herobutton", isA<HeroButton>},
        {"menutowerupgrade", isA<MenuTowerUpgrade>},
        {"deckcontroller", isA<DeckController>},
        {"nodeparameters", isA<NodeParameters>},
        {"layerallcards", isA<LayerAllCards>},
        {"settingslayer", isA<SettingsLayer>},
        {"freereward_notificationlayer", isA<DailyRewardNotificationLayer>},
        {"cardpackopening", isA<CardpackOpeningNode>},
        {"notificationslayer", isA<NotificationsLayer>},
        {"unit_visual_effects", isA<UnitVisualEffects>},
        {"map_locations", isA<MapLocations>},
        {"hero_bear", isA<HeroBear>},
        {"hero_roboboy", isA<HeroRoboboy>},
        {"hero_spacemarine", isA<HeroSpacemarine>},
        {"hero_jatgirl", isA<HeroJatgirl>},
        {"hero_flamer", isA<HeroFlamer>},
        {"hero_dino", isA<HeroDino>},
        {"hero_bombgirl", isA<HeroBombgirl>},
        {"hero_sniper", isA<HeroSniper>},
        {"hero_bugay", isA<HeroBugay>},
        {"hero_medic", isA<HeroMedic>},
        {"hero_valkiriya", isA<HeroValkiriya>},
        {"hero_room", isA<HeroRoomLayer>},
        {"hero_button", isA<HeroButtonLayer>},
        {"special_offer_notofication", isA<SpecialOfferNotification>},
        {"abtest_cheat_node", isA<ABTestCheatNode>},
        {"notifier", isA<NotifierNode>},
        {"createbullet", isA<EventCreateBullet>},
        {"createunit_in_position", isA<EventCreateUnitInPosition>},
        {"show_damage_component", isA<ShowDamageComponent>},
    };
    // Guards the table itself: a row dropped or added by accident changes the count. Adding one
    // type on purpose means a new row and 69u here. The suffix keeps the comparison unsigned, as
    // std::size returns a size_t.
    EXPECT_EQ(std::size(types), 68u);
    for (const auto& [name, check] : types) {
        // The named pointer keeps the object alive while the check uses its raw address, and lets
        // go of it at the end of each pass, before the next name is built.
        const IntrusivePtr<engine::Ref> object = Factory::shared().build(name);
        // The null test comes first, so a name that builds nothing fails here without its check
        // being called. Printing the name is what tells the rows apart, since they all fail on
        // this same line.
        EXPECT_TRUE(object && check(object.get())) << name;
    }
}

} // namespace
