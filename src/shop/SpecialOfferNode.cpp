/*
 * Runs one shared countdown for the special offers and holds a container for each group in the
 * list. load() restores the window's start from UserData and derives its end and the seconds left;
 * update() then counts those down and opens a new window through activate(true) when none remain.
 * A screen registers with onEnter(), receives ticks and state changes through its callbacks, and
 * takes them back with onExit().
 */
#include "shop/SpecialOfferNode.h"

#include "engine/base/Clock.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/xml/Documents.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kStartKey = "SPECIAL_OFFER_START_TIME";
constexpr std::string_view kAvailableKey = "SPECIAL_OFFER_IS_AVAILABLE";
constexpr std::string_view kUnlockKey = "unlock_special_offer";

std::int64_t now() {
    return static_cast<std::int64_t>(engine::wallClockSeconds());
}

} // namespace

// Built on the first call, so the save and the offers list are read then and not at program start.
SpecialOfferNode* SpecialOfferNode::instance() {
    static SpecialOfferNode clock;
    return &clock;
}

SpecialOfferNode::SpecialOfferNode() {
    load();
}

bool SpecialOfferNode::isAvailable() const {
    return Config::shared().get<bool>("useSpecialOffer");
}

bool SpecialOfferNode::isActive() const {
    return _remaining > 0 && isAvailable() && isUnlocked();
}

const SpecialOfferContainer* SpecialOfferNode::getSpecialOffer(const std::string& group) const {
    const auto found = isActive() ? _groups.find(group) : _groups.end();
    return found != _groups.end() ? &found->second : nullptr;
}

SpecialOfferContainer* SpecialOfferNode::getSpecialOffer(const std::string& group) {
    // This object is not const here, so the const that the shared lookup adds may be cast away
    // again.
    return const_cast<SpecialOfferContainer*>(std::as_const(*this).getSpecialOffer(group));
}

std::string SpecialOfferNode::getTimeRemainT(bool withSeconds) const {
    // A window that is over shows no time left until the next one starts, at the next second counted.
    const std::int64_t left = std::max<std::int64_t>(_remaining, 0);
    // For example, 5025 seconds left give 1 hour, 23 minutes and 45 seconds, shown as "01:23:45"
    // or "01:23".
    const std::int64_t hours = left / engine::kSecondsPerHour;
    const std::int64_t minutes = left % engine::kSecondsPerHour / engine::kSecondsPerMinute;
    const std::int64_t seconds = left % engine::kSecondsPerMinute;
    return withSeconds ? formatText("%02d:%02d:%02d", hours, minutes, seconds)
                       : formatText("%02d:%02d", hours, minutes);
}

bool SpecialOfferNode::isOwnerAlive() const {
    return _owner.get() != nullptr;
}

void SpecialOfferNode::onEnter(const engine::Ref* owner, TickCallback tick, StateCallback state) {
    if (!isAvailable()) {
        return;
    }
    _owner = owner;
    _onTick = std::move(tick);
    _onState = std::move(state);
    // No seconds are counted while no screen calls update(), so the count is set anew from the
    // wall clock. If the window ran out meanwhile, the screen hears false first and the next
    // counted second opens a new one.
    _remaining = _endTime - now();
    notifyState(isActive());
}

void SpecialOfferNode::onExit(const engine::Ref* owner) {
    // When a new screen enters before the old one leaves, the old one's exit must not remove the
    // new one's callbacks.
    if (_owner.get() == owner) {
        _owner.reset();
        _onTick = nullptr;
        _onState = nullptr;
    }
}

void SpecialOfferNode::notifyState(bool active) {
    if (_onState && isOwnerAlive()) {
        // The callback may register another screen.
        const StateCallback callback = _onState;
        callback(active);
    }
}

void SpecialOfferNode::update(float dt) {
    if (!isUnlocked()) {
        return;
    }
    _accumulator += dt;
    if (_accumulator < 1) {
        return;
    }
    // Subtracting instead of zeroing carries the fraction over: 1.25 leaves 0.25 towards the next
    // second. After a long frame of 2.5 the remaining 1.5 lets the next call count again.
    _accumulator -= 1;
    if (--_remaining <= 0) {
        activate(true);
    }
    if (_onTick && isOwnerAlive()) {
        // Copied because the callback may replace _onTick while it runs.
        const TickCallback callback = _onTick;
        callback();
    }
}

void SpecialOfferNode::activate(bool newWindow) {
    if (newWindow) {
        _startTime = now();
        _endTime = now() + kWindowSeconds;
        _remaining = _endTime - now();
        save();
    }
    _groups.clear();
    const auto document = xmlLoader::loadDoc(SpecialOfferContainer::pathSpecialOffersList);
    for (const pugi::xml_node offer : document->document_element().children()) {
        // The root has one element per offer, named after its group. The first of a name creates
        // the container, which finds the others itself, so later ones are skipped; loading again
        // would move the group on twice.
        if (offer.type() != pugi::node_element || _groups.contains(offer.name())) {
            continue;
        }
        auto& group = _groups.try_emplace(offer.name(), offer.name()).first->second;
        group.load(newWindow);
    }
    notifyState(true);
}

void SpecialOfferNode::deactivate() {
    save();
    notifyState(false);
}

void SpecialOfferNode::save() {
    UserData& store = UserData::shared();
    store.write(kStartKey, int64ToStr(_startTime));
    store.write(kAvailableKey, toStr(isAvailable()));
    store.save();
}

void SpecialOfferNode::load() {
    UserData& store = UserData::shared();
    const std::string saved = store.get_string(kStartKey);
    _startTime = saved.empty() ? now() : strToInt64(saved);
    _endTime = _startTime + kWindowSeconds;
    _remaining = _endTime - now();
    // Without a saved start the window begins now, and it is written at once so that the next run
    // continues it.
    if (saved.empty()) {
        save();
    }
    const bool available = isAvailable();
    if (available && _remaining > 0) {
        activate(false);
    } else if (!available && _remaining <= 0) {
        activate(true);
    } else if (available) {
        // The window ended while the game was away. No new one starts here; update() does that at
        // its next counted second.
        deactivate();
    }
    _unlocked = strTo<bool>(store.get_string(kUnlockKey, "yes"));
}

bool SpecialOfferNode::isUnlocked() const {
    return _unlocked && UserData::shared().level_getCountPassed() >= Config::shared().get<int>("specialOfferLevel");
}

void SpecialOfferNode::reset() {
    UserData& store = UserData::shared();
    const int number = store.get<int>(SpecialOfferContainer::CURRENT_NUM, 0);
    // A start of 0 puts the window's end far in the past, so load() finds no time left. It is a
    // saved value all the same, and so is not taken for a first run.
    store.write(kStartKey, std::string("0"));
    store.write(std::string(SpecialOfferContainer::kRandomCardKey) + toStr(number), std::string());
    load();
}
