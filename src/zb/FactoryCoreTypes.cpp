/*
 * Fills the factory with the framework's own type names: scene nodes, ui_ widgets and event
 * commands. The constructor does all the booking, so these names are in place before anyone
 * outside can book one, and as the first booking wins, the application cannot replace them. Types
 * booked without a creator go through createDefault(), while the progress timer and the edit box
 * have creators that supply a plain image.
 */
#include "zb/Factory.h"

#include "engine/render/ClippingNode.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "zb/events/ActionEvents.h"
#include "zb/events/NodeEvents.h"
#include "zb/events/SceneEvents.h"
#include "zb/events/SoundEvents.h"
#include "zb/events/SpineEvents.h"
#include "zb/nodes/LayerExt.h"
#include "zb/nodes/MenuExt.h"
#include "zb/nodes/NodeExt_.h"
#include "zb/nodes/SpriteExt.h"
#include "zb/ui/Button.h"
#include "zb/ui/DraggableItem.h"
#include "zb/ui/Layout.h"
#include "zb/ui/ParticlesNode.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/SpeechBubble.h"
#include "zb/ui/SpineNode.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/ui/zbSlider.h"

namespace {

constexpr const char* kPlainImage = "images/square.png";

// When the image cannot be loaded, the timer is returned all the same, without a sprite.
IntrusivePtr<engine::Ref> createProgressTimer() {
    const auto timer = engine::ProgressTimer::create();
    if (const auto sprite = engine::Sprite::create(kPlainImage)) {
        timer->setSprite(sprite);
    }
    return timer;
}

IntrusivePtr<engine::Ref> createEditBox() {
    return engine::ui::EditBox::create(engine::Size(), kPlainImage);
}

} // namespace

Factory::Factory() {
    book<engine::Node>("node");
    book<engine::Sprite>("sprite");
    // Two names for one type. This is the framework's own Text; ui_text below makes the engine's.
    book<Text>("bmlabel");
    book<Text>("label");
    book<MenuExt>("menu");
    book<ScrollMenu>("scrollmenu");
    book<zbMenuItem>("menuitem");
    book<engine::Layer>("layer");
    book<LayerExt>("layerext");
    book<NodeExt_>("nodeext");
    book<SpriteExt>("spriteext");
    book<MenuExt>("menuext");
    // With a creator given, the type in angle brackets is not used: nothing checks that the
    // creator makes one, and createDefault() with its init() call is bypassed.
    book<engine::ProgressTimer>("progresstimer", createProgressTimer);
    book<zbSlider>("slider");
    book<DraggableItem>("draggable");
    book<SpineNode>("spine");
    book<SpeechBubble>("speechbubble");
    book<ParticlesNode>("particles");
    book<engine::ClippingNode>("clipping_node");

    book<Layout>("ui_layout");
    book<engine::ui::ImageView>("ui_image");
    book<engine::ui::Text>("ui_text");
    book<engine::ui::EditBox>("ui_editbox", createEditBox);
    book<engine::ui::TextField>("ui_textfield");
    book<engine::ui::ScrollView>("ui_scroll");
    book<Button>("ui_button");

    book<EventAction>("action");
    book<EventRunAction>("runaction");
    book<EventRunEvent>("runevent");
    book<EventStopAction>("stopaction");
    // Both spellings make the same command.
    book<EventStopAllAction>("stopallaction");
    book<EventStopAllAction>("stopallactions");
    book<EventSetProperty>("setproperty");
    book<EventPlaySound>("playsound");
    book<EventPlaySoundRandom>("playsound_random");
    book<EventCreateNode>("createnode");
    book<EventPushLayer>("pushlayer");
    book<EventCutscene>("cutscene");
    book<EventSpineAnimate>("spineAnimate");
    book<EventSpineReset>("spineReset");
    book<EventSetUserData>("setuserdata");
}
