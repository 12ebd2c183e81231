#pragma once

#include "battle/board/BattleEnums.h"
#include "zb/Strech.h"
#include "zb/nodes/MenuExt.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class ProgressTimer;
}

// Announces the next wave at the start of one of its routes, or at the nearest edge of the screen with an arrow to
// there. It calls the wave when it is tapped, or when its ring has filled.
class WaveIcon final : public MenuExt {
public:
    // Told for how long the icon was shown, and how long its countdown is.
    using StartCallback = std::function<void(WaveIcon* icon, float elapsed, float duration)>;
    // Boxes on the screen that the icon steps aside from, along the screen's edge that it keeps to.
    using BoxesToClear = std::function<std::vector<engine::Rect>()>;
    // The gears that a call pays once that much of the countdown has run.
    using BonusForCall = std::function<int(float elapsed, float duration)>;
    // A summary of where all that the boxes come from stands, which changes whenever one of them moves or appears.
    using Fingerprint = std::function<std::size_t()>;

    ENGINE_CREATE(WaveIcon)

    // The route point is in the space of the map, which must outlive the icon. The icon hides for the shorter of the
    // two times and then counts down the delay; with a delay of 0 it waits for a tap.
    using MenuExt::init;
    bool init(engine::Node* map, engine::Vec2 routePoint, float delay, float cooldown, StartCallback callback,
              UnitLayer routeLayer);

    void update(float dt) override;
    // Adds "forcehide" and "start".
    bool setProperty(const std::string& name, const std::string& value) override;
    using NodeExt::setProperty;

    void on_click(engine::Ref* sender);
    // Whether its ring has filled: the wave that it calls then sets out by its clock, not by the player's call.
    bool hasRunOut() const { return _hasRunOut; }
    // Ends the time in hiding, whatever the argument.
    void setActive(bool);
    // For when the wave has been called: the icon will not call it again.
    void disarm() { _callback = nullptr; }
    void setBoxesToClear(BoxesToClear boxes) { _boxesToClear = std::move(boxes); }
    // Boxes that it keeps clear of too, but would rather stand over than go far from the start of its route, where
    // nothing else leaves it room there.
    void setBoxesToClearWhereItCan(BoxesToClear boxes) { _boxesToClearWhereItCan = std::move(boxes); }
    // Boxes on the screen that the icon's caption keeps clear of, the icon's own left out: of the spots clear of the
    // boxes above, the icon takes one where its caption also finds room beside it, so that the call shows.
    void setCaptionBoxesToClear(BoxesToClear boxes) { _captionBoxesToClear = std::move(boxes); }
    // Boxes on the screen of what walks where the player sends it, a hero or the robot: the icon does not step aside
    // from one that walks under it, which would make it jump, but fades so that he shows through.
    void setBoxesToShowThrough(BoxesToClear boxes) { _boxesToShowThrough = std::move(boxes); }
    // Boxes on the screen of what opens over the field for a while, a tower's menu, and which are among the boxes to
    // clear too: the icon steps off one no farther than it would for room for its call, or it could stand by another
    // road's entrance, and gives way under it where it finds no room so near; once it has gone, it stands where it
    // stood before.
    void setBoxesToGiveWayTo(BoxesToClear boxes) { _boxesToGiveWayTo = std::move(boxes); }
    // The route's points in the map's space, from its start: stepping aside, the icon takes a spot on or beside the
    // first stretch of that road in sight before one as near that stands over the land beside it, and seems to call
    // nothing.
    void setRoad(std::vector<engine::Vec2> road) {
        _road = std::move(road);
        _rest.reset();
    }
    // For an icon whose road starts where another icon's does, and parts from it further on: it keeps by its own road
    // before it goes out for room for its call, which the other's says too.
    void setSharesEntry(bool shares) { _sharesEntry = shares; }
    // Where the other icons of the wave would stand before they step aside from anything: where two roads come onto the
    // screen near each other, their icons stand apart along the edge, each on its own road's side.
    void setOthersHeld(std::function<std::vector<engine::Vec2>()> others) { _othersHeld = std::move(others); }
    // Where its road puts it, by where the road comes into sight held in from the screen's edges, before it keeps
    // apart from any other.
    engine::Vec2 getHeldEntry() const { return _heldEntry; }
    // With it, while the map rests, the icon gathers the boxes and seeks its spot again only once the summary changes.
    void setFieldFingerprint(Fingerprint fingerprint) { _fieldFingerprint = std::move(fingerprint); }
    // A tutorial event sent, besides "level_show_wave_icon", once the icon first shows. The lesson it opens is on the
    // wave that the icon counts down to: the ring stands still while it is up, so the wave waits while it is read.
    void setHintEvent(std::string event) { _hintEvent = std::move(event); }
    // For the other icons of a wave that comes by several roads: the first of them sends the hint event, and their
    // rings stand still while its ring does, or a ring that ran on would call the wave while its lesson is read.
    void setHeldWith(IntrusivePtr<WaveIcon> first) { _heldWith = std::move(first); }
    bool isHeldForHint() const { return _isHeldForHint; }
    // Shown under the skull while the ring runs; without it, or once it comes to nothing, the caption shows none.
    void setBonusForCall(BonusForCall bonus) { _bonusForCall = std::move(bonus); }
    // Where the skull shows on the screen at the height of its pulse with its arrow swung out, and its face alone at
    // the low of its pulse, wherever the pulse is now: its line is placed beside the first and within reach of the
    // second, so that it holds still as the skull breathes. Empty without a button.
    engine::Rect getButtonRoom() const;
    engine::Rect getFaceAtRest() const;
    // The line by the skull, which the battle places among the field's other lines, and the side it stands on.
    engine::Node* getCaption() const { return _caption; }
    int& captionSide() { return _captionSide; }

    // The room that an icon for a road shown on a screen of that size takes, with its arrow and a gap round it, before
    // it steps aside from anything; none for a road of no points.
    static engine::Rect getRoomFor(std::span<const engine::Vec2> roadOnScreen, engine::Size screen);
    // Where an icon for a road of at least one point, shown on a screen of that size, rests before it steps aside from
    // anything: its start held in from the screen's edges, or, where that leaves it off the stretch of the road in
    // sight, the nearest spot of that stretch within those edges.
    static engine::Vec2 getRestFor(std::span<const engine::Vec2> roadShown, engine::Size screen);
    // The first stretch of a road that a skull stands on or beside, that long, from where the road comes into sight on
    // the screen: a road that starts off the screen is read from where the player sees it come in. The road's points
    // and the stretch's are on the screen; the stretch is empty for a road that never comes into sight.
    static std::vector<engine::Vec2> getRoadInSight(std::span<const engine::Vec2> roadShown, engine::Rect screen,
                                                    float length);
    // How far a spot on the screen lies from the middle of such a stretch; infinitely far from an empty one.
    static float getDistanceToRoad(engine::Vec2 place, std::span<const engine::Vec2> roadInSight);

    // Since the icon was made, hidden or not.
    float getElapsed() const { return _elapsed; }
    float getDuration() const { return _duration; }
    // The start of the route that the icon calls, in the map's space.
    engine::Vec2 getRoutePoint() const { return _routePoint; }
    // Its road, as set; several roads may start at one point and part further on.
    const std::vector<engine::Vec2>& getRoad() const { return _road; }

protected:
    // Faded over a hero or the robot, it lets a tap on him through to the field: the player sees him and means him.
    // Elsewhere on it a tap still calls the wave.
    engine::MenuItem* getItemForTouch(const engine::Touch& touch) override;

private:
    bool buildButton(UnitLayer routeLayer);
    void followRoutePoint();
    engine::Vec2 stepAside(engine::Vec2 position, bool alongX, bool mapMoves);
    engine::Vec2 keepApart(engine::Vec2 position, bool alongX) const;
    // The first stretch of its road as the screen shows it now, where the map stands.
    std::vector<engine::Vec2> getRoadInSight() const;
    // How far from the middle of that stretch it may stand.
    float getRoadLeash(std::span<const engine::Vec2> roadInSight) const;
    // The room that the icon would take, at the height of its pulse with its arrow swung out, standing there.
    engine::Rect getRoomAt(engine::Vec2 place) const;
    // The size of the caption as it would show now, its call on one line or wrapped onto two; empty while it says
    // nothing, and for the wrapped form while it has none or says no call. Measured again only once it says something
    // else.
    engine::Size getCaptionSize(bool wrapped);
    // Lays the call out on one line, or wrapped within the caption's "call_wrapped" rule.
    void wrapCall(bool wrapped);
    void show();
    void fadeOverWalkers();
    // Hides the button, and with it the caption, under a box that it gives way to; shows it again once clear.
    void giveWay(bool under);
    void startCountdown();
    // Keeps the ring still while the lesson of its hint event is due or up.
    void holdForHint();
    // Says that a tap calls a wave that waits for one, and what a call pays now of one whose ring runs.
    void updateCaption();

    engine::Node* _map = nullptr;
    engine::Node* _arrow = nullptr;
    engine::ProgressTimer* _timer = nullptr;
    StartCallback _callback;
    BoxesToClear _boxesToClear;
    BoxesToClear _boxesToClearWhereItCan;
    BoxesToClear _captionBoxesToClear;
    BoxesToClear _boxesToShowThrough;
    BoxesToClear _boxesToGiveWayTo;
    bool _isFaded = false;
    Fingerprint _fieldFingerprint;
    // What the spot was last sought from, while the map rested.
    struct SoughtFrom final {
        std::size_t field = 0;
        engine::Vec2 position;
        engine::Size captionSize;
        bool hintUp = false;
        bool operator==(const SoughtFrom&) const = default;
    };
    std::optional<SoughtFrom> _soughtFrom;
    std::string _hintEvent;
    // The hint event once heard, and whether its lesson has yet to go by: it is due or up. Another page that is up or
    // waits meanwhile holds the ring no longer.
    std::string _heldForEvent;
    bool _isHeldForHint = false;
    IntrusivePtr<WaveIcon> _heldWith;
    BonusForCall _bonusForCall;
    engine::Node* _caption = nullptr;
    int _captionSide = -1;
    int _shownBonus = -1;
    std::optional<engine::Size> _captionSize;
    std::optional<engine::Size> _wrappedCaptionSize;
    // The call's own rule, and the one that it wraps within where it finds no room on one line; none without it.
    Strech _callStretch;
    std::optional<Strech> _wrappedCallStretch;
    bool _isCallWrapped = false;
    engine::Vec2 _routePoint;
    std::vector<engine::Vec2> _road;
    bool _sharesEntry = false;
    // From where the route would put the icon to where it stepped aside to, last frame.
    engine::Vec2 _asideShift;
    // The shift as a tower's menu opened, while one is open.
    std::optional<engine::Vec2> _shiftBeforeMenu;
    engine::Vec2 _lastTarget;
    // Where its road puts it as the map stands now; measured again as the map moves.
    std::optional<engine::Vec2> _rest;
    engine::Vec2 _heldEntry;
    std::function<std::vector<engine::Vec2>()> _othersHeld;
    // Whether that spot was chosen for room for the caption: it is kept, while clear, as a hint comes up.
    bool _isAsideForCaption = false;
    // Whether that spot lies over boxes that it keeps clear of only where it can.
    bool _isAsideOverLooseBoxes = false;
    // Whether that spot was chosen while a hint was up, or about to come up.
    bool _isPlacedUnderHint = false;
    float _elapsed = 0;
    float _hiddenTime = 0;
    float _duration = 0;
    bool _isStarted = false;
    bool _hasRunOut = false;
    bool _isForceHidden = false;
};
