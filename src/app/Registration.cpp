/*
 * Ties the names that data files use to the game's classes. One set goes to the shared factory,
 * the other to the editor's scene loader as readers, and the shop is offered through a framework
 * hook instead. CardpackOpeningNode is the one class in both sets, under a different name in each.
 * The names are a contract with the data: a class can be renamed freely, but a changed string has
 * to be changed in the files that use it too. All this must run before the first such file is
 * loaded.
 */
#include "app/Registration.h"

#include "app/LayerGDPR.h"
#include "app/TitleLayer.h"
#include "battle/board/events/CombatEvents.h"
#include "battle/board/events/CreationEvents.h"
#include "battle/board/events/MapEvents.h"
#include "battle/board/events/RobotEvents.h"
#include "battle/heroes/ActiveAbilityLayer.h"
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
#include "battle/scene/LevelStatisticLayer.h"
#include "battle/scene/cutscene/Cutscene.h"
#include "battle/units/IndicatorNode.h"
#include "battle/units/ShowDamageComponent.h"
#include "battle/units/Unit.h"
#include "battle/units/effects/UnitVisualEffects.h"
#include "battle/units/kinds/BossDigger.h"
#include "battle/units/kinds/BossGorilla.h"
#include "battle/units/kinds/BossTeslafist.h"
#include "battle/units/kinds/Bullet.h"
#include "battle/units/kinds/BulletFirehairBumerang.h"
#include "battle/units/kinds/TowerSpawner.h"
#include "battle/units/kinds/UnitDesant.h"
#include "battle/units/kinds/UnitJumper.h"
#include "battle/units/kinds/UnitRoadMover.h"
#include "battle/units/kinds/UnitRocket.h"
#include "battle/units/kinds/UnitUnstoppable.h"
#include "battle/units/kinds/UnitWithFadeEffects.h"
#include "cards/CardpackOpeningNode.h"
#include "cards/CardsStack.h"
#include "cards/NodeParameters.h"
#include "cards/UICard.h"
#include "cards/UICardInfo.h"
#include "cards/screens/CardUpgrader.h"
#include "cards/screens/DeckController.h"
#include "cards/screens/LayerAllCards.h"
#include "devtools/ABTestCheatNode.h"
#include "engine/editor/EditorScenes.h"
#include "map/MapLocations.h"
#include "map/notifications/NotificationsLayer.h"
#include "map/notifications/NotifierNode.h"
#include "map/settings/SettingsLayer.h"
#include "meta/daily/DailyRewardNotificationLayer.h"
#include "playerdata/rewards/RewardCard.h"
#include "playerdata/rewards/RewardScore.h"
#include "shop/ShopLayer2.h"
#include "shop/SpecialOfferNotification.h"
#include "zb/Factory.h"
#include "zb/Hooks.h"

namespace {

// Unlike the factory, a reader hands out its node even when that failed to initialise.
template <class T>
struct CustomClassReader {
    // Makes a new node at each call. The pointer owns it before init() runs, so references taken
    // and released during init() cannot destroy it. T has to derive from engine::Node for the
    // return to compile.
    IntrusivePtr<engine::Node> operator()() const {
        const IntrusivePtr<T> node = engine::make<T>();
        node->init();
        return node;
    }
};

// T appears in no argument, so each call has to name the class.
template <class T>
void book(std::string_view name) {
    Factory::shared().book<T>(name);
}

// The reader has no state, so the copy handed to the loader can serve any number of nodes.
template <class T>
void registerReader(const std::string& name) {
    engine::editorScenes().registerReader(name, CustomClassReader<T>());
}

} // namespace

void registration() {
    // Event commands of battles
    book<EventCreateUnit>("createunit");
    book<EventCreateUnitReverseRoute>("createunit_reverseroute");
    book<EventCreateUnitInPosition>("createunit_in_position");
    // This name and "eventgrid" keep the "event" that the other commands drop, and
    // "spineAnimateRobot" has capitals. No rule leads from a class to its name, so copy the name
    // from here when writing data.
    book<EventChangeCreep>("eventchangecreep");
    book<EventCreateBullet>("createbullet");
    book<EventAreaDamage>("areadamage");
    book<EventCreateEffect>("createeffect");
    book<EventDestroyTarget>("destroytarget");
    book<EventRateTowers>("ratetowers");
    book<EventStun>("stun");
    book<EventJumpToNearestUnit>("jumptonearestunit");
    book<EventGrid>("eventgrid");
    book<EventHeroMoveTo>("heromove");
    book<EventHeroTestDrive>("herotestsrive");
    book<EventSpineAnimateRobot>("spineAnimateRobot");
    book<EventPlaySoundRobot>("playsound_robot");

    // Units
    book<Unit>("unit");
    // A "creep" in the data is thus a UnitWithFadeEffects, while "unit" gives the plain Unit.
    book<UnitWithFadeEffects>("creep");
    book<Bullet>("bullet");
    book<BulletFirehairBumerang>("bullet_firehair_bumerang");
    book<UnitDesant>("desant");
    book<TowerSpawner>("towerspawner");
    // The nested type has a name of its own, so data can ask for it apart from its spawner.
    book<TowerSpawner::UnitSpawn>("unitspawn");
    book<UnitJumper>("unit_jumper");
    book<BossGorilla>("boss_gorilla");
    book<BossTeslafist>("boss_teslafist");
    book<BossDigger>("boss_digger");
    // No include above is named after this class or the next one; they come in through another
    // unit's header. An include that looks unused may therefore be needed.
    book<UnitBombingAirship>("bombing_airship");
    book<UnitCharger>("charger");
    book<UnitRocket>("unitrocket");
    book<UnitUnstoppable>("unit_unstoppable");
    book<IndicatorNode>("indicator_node");
    book<ProgressIndicatorNode>("progressindicator_node");
    book<ShowDamageComponent>("show_damage_component");
    book<UnitVisualEffects>("unit_visual_effects");

    // Heroes and the robot
    book<UnitRobot>("robot");
    book<Hero>("hero");
    book<HeroIncognito>("heroincognito");
    book<HeroValkiriya>("hero_valkiriya");
    // Only an underscore tells these two apart: "herobutton" gives a HeroButton, "hero_button" a
    // HeroButtonLayer. Mixing them up in the data yields a different class rather than an unknown
    // name.
    book<HeroButton>("herobutton");
    book<HeroButtonLayer>("hero_button");
    // HeroBear, HeroBombgirl, HeroSniper, HeroBugay and HeroMedic also have no include of their
    // own name, and come in through the headers of other heroes.
    book<HeroBear>("hero_bear");
    book<HeroRoboboy>("hero_roboboy");
    book<HeroSpacemarine>("hero_spacemarine");
    book<HeroJatgirl>("hero_jatgirl");
    book<HeroFlamer>("hero_flamer");
    book<HeroDino>("hero_dino");
    book<HeroBombgirl>("hero_bombgirl");
    book<HeroSniper>("hero_sniper");
    book<HeroBugay>("hero_bugay");
    book<HeroMedic>("hero_medic");
    book<HeroRoomLayer>("hero_room");

    // Rewards
    book<RewardScore>("rewardscore");
    book<RewardCard>("rewardcard");

    // Cards
    book<UICard>("uicard");
    book<UICardInfo>("uicardinfo");
    book<CardsStack>("cardstack");
    book<CardpackOpeningNode>("cardpackopening");
    book<NodeParameters>("nodeparameters");

    // Card screens
    book<CardUpgrader>("cardupgrader");
    book<LayerAllCards>("layerallcards");
    book<DeckController>("deckcontroller");

    // The battle's interface
    book<MenuTowerUpgrade>("menutowerupgrade");

    // The world map
    book<SettingsLayer>("settingslayer");
    book<MapLocations>("map_locations");
    // The data's name says "freereward" where the class says DailyReward, so a search for one does
    // not find the other.
    book<DailyRewardNotificationLayer>("freereward_notificationlayer");

    // Ribbons and hints
    book<NotificationsLayer>("notificationslayer");
    book<NotifierNode>("notifier");

    // Quests, shop and tools
    book<SpecialOfferNotification>("special_offer_notofication");
    book<SpecialOfferLayer>("special_offer_layer");
    // The shop is made from a layout index and a tab, so it is offered as a function rather than
    // as a name. The framework sees only an engine::Layer, and need not know ShopLayer2.
    frameworkHooks().createShop = [](int layoutIndex, int tab) -> IntrusivePtr<engine::Layer> {
        return ShopLayer2::create(layoutIndex, tab);
    };

    // Start-up
    book<LayerGDPR>("layer_gdpr");
    book<ABTestCheatNode>("abtest_cheat_node");

    // The readers go to a separate registry, so the place of this call among the bookings does not
    // matter.
    registerCustomReaders();
}

// The readers must be known before TitleLayer::scene() loads the editor's title. As with the
// factory, a name may differ from its class: LevelStatisticLayer answers to "VictoryLayerReader".
void registerCustomReaders() {
    // The title
    registerReader<TitleLayer>("TitleLayerReader");

    // Battles
    registerReader<LevelStatisticLayer>("VictoryLayerReader");
    registerReader<Cutscene>("CutsceneReader");

    // Cards
    registerReader<CardpackOpeningNode>("CardpackOpeningNodeReader");
}
