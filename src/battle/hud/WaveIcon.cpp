/*
 * Takes a wave's icon from its time in hiding, through its countdown, to the call. Each update
 * compares the clock with the hidden time, shows the icon and starts its ring when due, then
 * refreshes the caption, the position and the fading. A tap, a full ring and the "start" property
 * all end in on_click(), which hands the callback the time shown and the countdown's length. The
 * clock and the ring's action run separately, so a hint's lesson has to halt both. The measuring
 * methods work out the room for the skull, arrow and caption from the nodes as they stand.
 */
#include "battle/hud/WaveIcon.h"
#include "battle/hud/WaveIconShared.h"
#include "battle/scene/BattleSounds.h"

#include "engine/actions/Actions.h"
#include "engine/render/ProgressTimer.h"
#include "engine/text/Label.h"
#include "engine/widgets/MenuItem.h"
#include "meta/tutorial/TutorialManager.h"
#include "zb/Config.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

using wave_icon::kArrowSwing;

namespace {

constexpr engine::Vec2 kArrowOffset{35, 0};
constexpr float kPulseScale = 1.05f;
constexpr float kPulseSeconds = 0.5f;
// Over a hero or the robot, the icon fades to this and back in this long.
constexpr std::uint8_t kFadedOpacity = 110;
constexpr float kFadeSeconds = 0.25f;
// Marks the fade, so that it can be stopped without stopping the pulse that runs on the same
// button.
constexpr int kFadeTag = 0x5ade;

std::string getImage(const char* name) {
    return Config::shared().get("resourceGameSceneFolder") + name;
}

// The two actions must cancel out, or the node would drift a little further with each repeat.
IntrusivePtr<engine::Action> toAndFro(IntrusivePtr<engine::FiniteAction> there,
                                      IntrusivePtr<engine::FiniteAction> back) {
    return engine::make<engine::RepeatForever>(
        engine::sequence(engine::make<engine::EaseInOut>(there), engine::make<engine::EaseInOut>(back)));
}

} // namespace

// The skull itself: its button and arrow, the ring that counts down, the call and the gears it pays, the wings of a
// flyers' wave, and its hint. Where it stands is worked out in WaveIconPlacement.

bool WaveIcon::init(engine::Node* map, engine::Vec2 routePoint, float delay, float cooldown, StartCallback callback,
                    UnitLayer routeLayer) {
    _map = map;
    _routePoint = routePoint;
    _callback = std::move(callback);
    // The ring starts only after this and then runs the full delay: a delay of 20 with a cooldown
    // of 5 hides for 5 seconds and calls at about 25.
    _hiddenTime = std::min(delay, cooldown);
    _duration = delay;
    if (!MenuExt::init() || !buildButton(routeLayer)) {
        return false;
    }
    setVisible(false);
    update(0);
    scheduleUpdate();
    return true;
}

bool WaveIcon::buildButton(UnitLayer routeLayer) {
    const auto button =
        zbMenuItem::create(getImage(routeLayer == UnitLayer::Sky ? "wave_direction0.png" : "wave_direction1.png"),
                           [this](engine::Ref* sender) { on_click(sender); });
    const auto pointer = ImageManager::sprite(getImage("wave_direction2.png"));
    const auto ring = ImageManager::sprite(getImage("wave_direction3.png"));
    if (!button || !button->getNormalImage() || !pointer || !ring) {
        return false;
    }
    button->setSound(kSoundGameWaveIcon);
    // It fades as a whole, arrow and ring with it.
    button->setCascadeOpacityEnabled(true);
    // The arrow hangs from the button and the ring from its picture, so both have to pass their
    // opacity on.
    button->getNormalImage()->setCascadeOpacityEnabled(true);
    addChild(button, 0, "icon");
    if (const auto caption = xmlLoader::load_node("ini/gamescene/waveicon_caption.xml")) {
        addChild(caption, 1);
        _caption = caption.get();
        const auto* call = getNodeByPath<Text>(_caption, "call");
        const auto* params = dynamic_cast<const NodeExt*>(_caption);
        if (const std::string wrapped = params ? params->getParamCollection().get("call_wrapped", "") : "";
            call && !wrapped.empty()) {
            // Kept so that wrapCall() can go back to one line. Without a wrapped rule,
            // getCaptionSize() answers with an empty size for that form.
            _callStretch = call->getStretch();
            _wrappedCallStretch = strToStrech(wrapped);
        }
    }

    const engine::Size size = button->getNormalImage()->getContentSize();
    const engine::Vec2 middle(size.width / 2, size.height / 2);
    // An empty node at the button's middle carries the pointer 35 units out, so that turning the
    // node swings the pointer round the skull.
    const auto arrow = engine::Node::create();
    arrow->setPosition(middle);
    pointer->setPosition(kArrowOffset);
    arrow->addChild(pointer);
    arrow->setCascadeOpacityEnabled(true);
    button->addChild(arrow, -1, "arrow");
    _arrow = arrow.get();

    const auto timer = engine::ProgressTimer::create(ring);
    timer->setPosition(middle);
    button->getNormalImage()->addChild(timer, 1);
    _timer = timer.get();

    pointer->runAction(toAndFro(engine::make<engine::MoveBy>(kPulseSeconds, kArrowSwing),
                                engine::make<engine::MoveBy>(kPulseSeconds, -kArrowSwing)));
    // The pulse rests at a scale of 1, which getFaceAtRest() relies on when it divides the current
    // scale out.
    button->runAction(toAndFro(engine::make<engine::ScaleTo>(kPulseSeconds, kPulseScale),
                               engine::make<engine::ScaleTo>(kPulseSeconds, 1.f)));
    return true;
}

void WaveIcon::update(float dt) {
    // Tested before dt is added: with a hidden time of 0 the icon still stays hidden for the first
    // scheduled frame, so what is set right after init() is in place before it shows.
    if (_elapsed <= _hiddenTime || _isForceHidden) {
        setVisible(false);
    } else {
        // The order matters on the first shown frame: show() may begin a hold, startCountdown()
        // gives the ring its action, and holdForHint() can then pause it at once.
        show();
        startCountdown();
        holdForHint();
    }
    // The clock stops with the ring, or the bonus would shrink or grow during a lesson: held at 4
    // seconds, a call still reports about 4 afterwards.
    if (!_isHeldForHint) {
        _elapsed += dt;
    }
    // What a tap before the next frame pays, to the gear.
    if (isVisible()) {
        updateCaption();
    }
    // Once shown: a hidden icon does not step aside, and would show for a frame where it covers a tower place.
    followRoutePoint();
    // Comes after the move, as it measures the room at the icon's current position.
    fadeOverWalkers();
}

void WaveIcon::holdForHint() {
    if (_heldWith) {
        // The first icon's state is copied on each shown frame, so this ring stops and goes on
        // with that one, whatever lesson this icon might have asked for.
        _isHeldForHint = _heldWith->isHeldForHint();
    } else if (_isHeldForHint) {
        // Once the lesson has gone, whether read, closed or never shown, the ring runs on from where it stood; a call
        // pays as it would have then.
        _isHeldForHint = TutorialManager::shared().isLessonOpenOrDue(_heldForEvent);
    } else {
        // Nothing is held and nothing was. On the frame where a hold ends, the branch above is
        // taken instead, so the ring is still resumed below.
        return;
    }
    if (_isHeldForHint != _timer->isPaused()) {
        _isHeldForHint ? _timer->pause() : _timer->resume();
    }
}

void WaveIcon::fadeOverWalkers() {
    engine::Node* button = getChildByName("icon");
    if (!button || !_boxesToShowThrough) {
        return;
    }
    const engine::Rect room = getButtonRoom();
    // A hidden icon counts as over nobody, so it fades back and its faded flag is cleared.
    const std::vector<engine::Rect> walkers = isVisible() ? _boxesToShowThrough() : std::vector<engine::Rect>();
    const bool over = std::ranges::any_of(
        walkers, [&](const engine::Rect& walker) { return !walker.size.isEmpty() && room.overlaps(walker, 1); });
    // A fade starts only when the answer changes; started on each frame, it would begin again and
    // again and not get through.
    if (std::exchange(_isFaded, over) != over) {
        button->stopActionByTag(kFadeTag);
        button->runAction(engine::make<engine::FadeTo>(kFadeSeconds, over ? kFadedOpacity : 255), kFadeTag);
    }
}

void WaveIcon::giveWay(bool under) {
    // Only the button is hidden, not the icon: show() takes a hidden icon for one that is just
    // appearing, and would send its tutorial event again.
    if (engine::Node* button = getChildByName("icon"); button && button->isVisible() == under) {
        button->setVisible(!under);
    }
}

engine::MenuItem* WaveIcon::getItemForTouch(const engine::Touch& touch) {
    if (_isFaded && _boxesToShowThrough) {
        const engine::Vec2 at = touch.getLocation();
        // The boxes are gathered afresh for the touch, while the flag dates from the last update,
        // so a walker who has moved on since does not swallow the tap.
        if (std::ranges::any_of(_boxesToShowThrough(),
                                [at](const engine::Rect& walker) { return walker.contains(at); })) {
            return nullptr;
        }
    }
    return MenuExt::getItemForTouch(touch);
}

void WaveIcon::updateCaption() {
    if (!_caption) {
        return;
    }
    const bool waitsForTap = _duration <= 0;
    const int bonus = _bonusForCall && !waitsForTap ? std::max(_bonusForCall(_elapsed - _hiddenTime, _duration), 0) : 0;
    // The shown bonus starts at -1 and a new one is at least 0, so the first pass sets the parts
    // up even for a bonus of 0. Comparing the bonus alone is enough, as the duration is fixed by
    // init().
    if (std::exchange(_shownBonus, bonus) == bonus) {
        return;
    }
    // The text is about to change, and its size with it, as from "+10" to "+9".
    _captionSize.reset();
    _wrappedCaptionSize.reset();
    for (const auto& [part, shown] : {std::pair{"call", waitsForTap}, std::pair{"bonus", bonus > 0}}) {
        if (engine::Node* node = getNodeByPath(_caption, part)) {
            node->setVisible(shown);
        }
    }
    if (auto* amount = getNodeByPath<engine::Label>(_caption, "bonus/amount")) {
        amount->setString("+" + toStr(bonus));
    }
}

engine::Rect WaveIcon::getFaceAtRest() const {
    const auto* button = dynamic_cast<const zbMenuItem*>(getChildByName("icon"));
    const engine::Node* image = button ? button->getNormalImage() : nullptr;
    // Measured whether it shows or not: a pressed button shows its other picture.
    const engine::Rect now =
        image ? image->getNodeToWorldTransform().apply(engine::Rect({}, image->getContentSize())) : engine::Rect();
    // Without a button the box is empty, so the test ends before the button is used.
    if (now.size.isEmpty() || button->getScaleX() <= 0) {
        return {};
    }
    // Takes the pulse out: a face 84 wide at a scale of 1.05 rests at 80.
    const engine::Size size(now.size.width / button->getScaleX(), now.size.height / button->getScaleX());
    return {now.center() - engine::Vec2(size.width / 2, size.height / 2), size};
}

engine::Rect WaveIcon::getButtonRoom() const {
    return getRoomAt(getPosition());
}

// The arrow points from the spot to the route's start, and turns as the icon moves: measured where it would point from
// there, a spot found clear stays clear once the icon stands on it.
engine::Rect WaveIcon::getRoomAt(engine::Vec2 place) const {
    const engine::Rect rest = getFaceAtRest();
    const auto* button = dynamic_cast<const zbMenuItem*>(getChildByName("icon"));
    if (rest.size.isEmpty() || !button->getNormalImage() || !_arrow || _arrow->getOwnChildren().empty()) {
        return rest;
    }
    // From the picture's own units to the screen's, at the height of the pulse: a picture 100 wide
    // that rests at 80 gives 0.84, so the arrow's offset of 35 becomes 29.4 before its swing.
    const float scale = rest.size.width / button->getNormalImage()->getContentSize().width * kPulseScale;
    const engine::Vec2 middle = rest.center() + (place - getPosition());
    const engine::Size face(rest.size.width * kPulseScale, rest.size.height * kPulseScale);
    const engine::Rect room(middle - engine::Vec2(face.width / 2, face.height / 2), face);
    const engine::Vec2 toRoute = _lastTarget - place;
    // On the target itself there is no direction to take, and dividing by the length would fail,
    // so the arrow is taken to point right.
    const engine::Vec2 direction = toRoute.length() > 0 ? toRoute * (1 / toRoute.length()) : engine::Vec2(1, 0);
    const engine::Vec2 tip = middle + direction * ((kArrowOffset.x + kArrowSwing.x) * scale);
    const engine::Size pointer = _arrow->getOwnChildren().front()->getContentSize();
    // The longer side makes a square, so the room has the same size whichever way the arrow
    // points.
    const float half = std::max(pointer.width, pointer.height) * scale / 2;
    return room.unite(engine::Rect(tip - engine::Vec2(half, half), engine::Size(half * 2, half * 2)));
}

engine::Size WaveIcon::getCaptionSize(bool wrapped) {
    std::optional<engine::Size>& size = wrapped ? _wrappedCaptionSize : _captionSize;
    if (size) {
        return *size;
    }
    const engine::Node* call = _caption ? getNodeByPath(_caption, "call") : nullptr;
    if (!_caption ||
        std::ranges::none_of(_caption->getOwnChildren(), [](const auto& part) { return part->isVisible(); }) ||
        (wrapped && (!_wrappedCallStretch || !call || !call->isVisible()))) {
        // The empty size is stored too, so the parts are not searched again until updateCaption()
        // clears it.
        return *(size = engine::Size());
    }
    const bool wasWrapped = _isCallWrapped;
    if (wrapped != wasWrapped) {
        wrapCall(wrapped);
    }
    const bool wasVisible = _caption->isVisible();
    // Shown just for the measuring, as the caption may be hidden at the moment; its visibility and
    // its layout are both put back afterwards.
    _caption->setVisible(true);
    const engine::Rect box = getShownBox(*_caption);
    _caption->setVisible(wasVisible);
    if (wrapped != wasWrapped) {
        wrapCall(wasWrapped);
    }
    return *(size = box.size);
}

void WaveIcon::wrapCall(bool wrapped) {
    auto* call = _caption ? getNodeByPath<Text>(_caption, "call") : nullptr;
    if (!call || !_wrappedCallStretch) {
        return;
    }
    _isCallWrapped = wrapped;
    call->setStretch(wrapped ? *_wrappedCallStretch : _callStretch);
    call->setWidth(wrapped ? _wrappedCallStretch->size.width : 0);
}

void WaveIcon::show() {
    if (!isVisible()) {
        // Sent on each change from hidden to shown, so again after "forcehide" is lifted. The hint
        // event below goes out once, as sending it empties it.
        TutorialManager::shared().dispatch("level_show_wave_icon");
        setVisible(true);
        // The lesson's page may wait for the skull that it speaks of, which is in sight by then.
        if (!_hintEvent.empty()) {
            _heldForEvent = std::exchange(_hintEvent, {});
            TutorialManager::shared().dispatch(_heldForEvent);
            // Assumed for now: later in the same update holdForHint() asks whether the lesson is
            // really open or due, and lets go if not.
            _isHeldForHint = true;
        }
    }
}

void WaveIcon::startCountdown() {
    if (std::exchange(_isStarted, true)) {
        return;
    }
    if (_duration > 0) {
        _timer->runAction(engine::sequence(engine::make<engine::ProgressFromTo>(_duration, 0.f, 100.f),
                                           engine::make<engine::CallFunc>([this] {
                                               // Set before the click, so that the callback can
                                               // already tell a full ring from a tap.
                                               _hasRunOut = true;
                                               on_click(nullptr);
                                           })));
    } else {
        _timer->setPercentage(100);
    }
}

void WaveIcon::on_click(engine::Ref* /*sender*/) {
    // A copy, as the callback disarms the icon.
    if (const StartCallback callback = _callback) {
        // The time in hiding is left out: a clock at 12 with 5 hidden reports 7. After disarm()
        // the copy is empty and a click does nothing.
        callback(this, _elapsed - _hiddenTime, _duration);
    }
}

void WaveIcon::setActive(bool) {
    // Moves the clock forward only, so an icon already showing keeps its time. The next update
    // still hides the icon, as the clock equals the hidden time; the one after can show it.
    _elapsed = std::max(_elapsed, _hiddenTime);
}

bool WaveIcon::setProperty(const std::string& name, const std::string& value) {
    if (name == "forcehide") {
        // Takes effect at the next update(); hiding does not by itself stop the clock.
        _isForceHidden = strToBool(value);
    } else if (name == "start") {
        // Calls the wave whatever the value is, and does not mark the ring as run out.
        on_click(nullptr);
    } else {
        return NodeExt::setProperty(name, value);
    }
    return true;
}
