#include "app/Registration.h"

#include "app/LayerGDPR.h"
#include "app/TitleLayer.h"
#include "cards/CardpackOpeningNode.h"
#include "cards/CardsStack.h"
#include "cards/NodeParameters.h"
#include "battle/board/events/CombatEvents.h"
#include "battle/board/events/CreationEvents.h"
#include "battle/board/events/MapEvents.h"
#include "battle/board/events/RobotEvents.h"
#include "cards/UICard.h"
#include "cards/UICardInfo.h"
#include "engine/editor/EditorScenes.h"
#include "map/settings/SettingsLayer.h"
#include "playerdata/rewards/RewardCard.h"
#include "playerdata/rewards/RewardScore.h"
#include "zb/Factory.h"

namespace {

// Unlike the factory, a reader hands out its node even when that failed to initialise.
template <class T>
struct CustomClassReader {
    IntrusivePtr<engine::Node> operator()() const {
        const IntrusivePtr<T> node = engine::make<T>();
        node->init();
        return node;
    }
};

template <class T>
void book(std::string_view name) {
    Factory::shared().book<T>(name);
}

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

    // Heroes and the robot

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

    // The battle's interface

    // The world map
    book<SettingsLayer>("settingslayer");

    // Quests, shop and tools

    // Start-up
    book<LayerGDPR>("layer_gdpr");

    registerCustomReaders();
}

void registerCustomReaders() {
    // The title
    registerReader<TitleLayer>("TitleLayerReader");

    // Battles

    // Cards
    registerReader<CardpackOpeningNode>("CardpackOpeningNodeReader");
}
