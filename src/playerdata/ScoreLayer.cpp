/*
 * Draws the currency bar from ScoreCounter and FuelManager. Observers only mark the bar as dirty;
 * update then redraws the numbers once per frame, however many changes came in. The number shown
 * is the balance less what icons for show still carry, and _drawnInFlight remembers that part as
 * last drawn, to tell a gain setting out from one landing. Fuel and its timer are refreshed each
 * frame. The bar also tells flying icons where to land.
 */
#include "playerdata/ScoreLayer.h"

#include "battle/board/LevelParams.h"
#include "engine/scene/Director.h"
#include "playerdata/FuelManager.h"
#include "shop/ShopLayer2.h"
#include "zb/actions/TextActions.h"
#include "zb/ui/Language.h"

#include <algorithm>
#include <utility>

namespace {

// FuelTimer is not among them: it is shown as a time, by showFuel, and not as a number.
constexpr kScore kCurrencies[] = {kScore::Gold, kScore::Star, kScore::Ticket, kScore::Key, kScore::Fuel, kScore::Gear};
constexpr int kStarsPerLevel = 3;
constexpr float kCountingSeconds = 0.5f;
constexpr int kCountingTag = 7301;
constexpr int kScoreLayerZ = 999;

// "1m 30s", with a part that is 0 left out.
std::string formatCountdown(int seconds) {
    const auto part = [](int number, const char* unit) { return number != 0 ? toStr(number) + unit : std::string(); };
    return part(seconds / 60, "m ") + part(seconds % 60, "s");
}

} // namespace

IntrusivePtr<ScoreLayer> ScoreLayer::create(const std::string& layout) {
    const auto bar = engine::make<ScoreLayer>();
    return bar->init(layout) ? bar : nullptr;
}

IntrusivePtr<ScoreLayer> ScoreLayer::showAbove(const engine::Node& screen, const std::string& layout) {
    // The scene holds one bar at a time. A screen that gets null here has no bar of its own, and
    // takeAway then does nothing for it.
    engine::Scene* running = engine::director().getRunningScene();
    if (!running || running->getChildByName("scorelayer")) {
        return nullptr;
    }
    const auto bar = create(layout);
    if (bar) {
        // Above the screen, which a battle's pause and its banner may have pushed above the usual place.
        running->addChild(bar, std::max(kScoreLayerZ, screen.getLocalZOrder() + 1));
    }
    return bar;
}

void ScoreLayer::takeAway(IntrusivePtr<ScoreLayer>& bar) {
    // The caller's pointer is emptied first, so a second call is harmless, while `shown` keeps the
    // bar alive during its removal.
    if (const auto shown = std::exchange(bar, nullptr)) {
        shown->removeFromParent();
    }
}

bool ScoreLayer::init() {
    return init(kDefaultLayout);
}

bool ScoreLayer::init(const std::string& layout) {
    if (!Layer::init() || !NodeExt::init()) {
        return false;
    }
    load(layout);

    const auto findLabel = [this](const std::string& name) {
        // For gold, the layout's parameter "pathto_gold" gives the path, with "valuegold" as the
        // default.
        return getChildByPath<Text>(getParamCollection().get("pathto_" + name, "value" + name));
    };
    _labels[kScore::FuelTimer] = findLabel("fueltimer");
    for (const kScore kind : kCurrencies) {
        _labels[kind] = findLabel(toStr(kind));
        _subscriptions.push_back(
            ScoreCounter::shared().observer(kind).subscribe([this, kind](int value) { onScoreChanged(kind, value); }));
    }

    // A layout with no label for these currencies is never scheduled for updates. A fuel timer
    // label alone does not count.
    if (std::ranges::any_of(kCurrencies, [this](kScore kind) { return getLabel(kind) != nullptr; })) {
        // First, since the fuel manager's first use credits the time away.
        showFuel();
        showStarProgress(ScoreCounter::shared().getMoney(kScore::Star));
        updateScores();
        scheduleUpdate();
    }
    return true;
}

void ScoreLayer::update(float) {
    // An icon for show lands without changing the balance, so no observer fires; comparing the
    // amounts is the only way to notice it.
    const bool landed = std::ranges::any_of(
        kCurrencies, [this](kScore kind) { return ScoreEntityNode::getAmountInFlight(kind) != _drawnInFlight[kind]; });
    if (_isDirty || landed) {
        updateScores();
    }
    showFuel();
}

Text* ScoreLayer::getLabel(kScore kind) const {
    const auto found = _labels.find(kind);
    return found != _labels.end() ? found->second.get() : nullptr;
}

void ScoreLayer::onScoreChanged(kScore kind, int value) {
    // Drawing waits for update. If 10 gold is paid onto 100 and a burst for show starts in the
    // same frame, the bar draws 110 - 10 = 100 and never flashes 110.
    _isDirty = true;
    if (kind == kScore::Star) {
        showStarProgress(value);
    }
}

void ScoreLayer::showStarProgress(int stars) {
    // With 40 levels the most is 120, and 30 stars fill a quarter of the bar. With no levels the
    // bar is empty, and nothing is divided by 0.
    const int most = kStarsPerLevel * static_cast<int>(LevelParams::shared().getLevelsCount(GameMode::Normal, true));
    if (engine::Node* bar = getPartByParam("pathto_star_progress")) {
        bar->setScaleX(most > 0 ? std::clamp(static_cast<float>(stars) / static_cast<float>(most), 0.f, 1.f) : 0);
    }
    if (Text* label = getPartByParam<Text>("pathto_star_maxcount")) {
        label->setString("/" + toStr(most));
    }
}

void ScoreLayer::updateScores() {
    for (const kScore kind : kCurrencies) {
        const int inFlight = ScoreEntityNode::getAmountInFlight(kind);
        // A gain that sets out drops the number back at once; it counts up again as the gain lands.
        const bool setsOut = inFlight > _drawnInFlight[kind];
        _drawnInFlight[kind] = inFlight;
        change(getLabel(kind), ScoreCounter::shared().getMoney(kind) - inFlight, !setsOut);
    }
    _isDirty = false;
}

void ScoreLayer::change(Text* label, int value, bool counts) {
    if (!label) {
        return;
    }
    // An empty label has no number to count from, so its first value is set directly.
    if (counts && _animates && !label->getString().empty()) {
        const auto counting = ActionText::create(kCountingSeconds, value);
        counting->setTag(kCountingTag);
        label->runAction(counting);
    } else {
        // A count still running would overwrite the new number in the next frames.
        label->stopActionByTag(kCountingTag);
        label->setString(Language::shared().number(value));
    }
}

void ScoreLayer::showFuel() {
    const FuelManager& fuel = FuelManager::shared();
    if (Text* timer = getLabel(kScore::FuelTimer)) {
        timer->setString(formatCountdown(ScoreCounter::shared().getMoney(kScore::FuelTimer)));
        // With a full tank the countdown is only held at its start, so there is nothing to wait
        // for.
        timer->setVisible(fuel.getFuel() < fuel.getMax());
    }
    if (engine::Node* group = getChildByName("fuel")) {
        group->setVisible(fuel.needShowFuelInScore());
    }
}

bool ScoreLayer::providePosition(kScore kind, engine::Vec2& position) const {
    const Text* label = getLabel(kind);
    if (!label || !label->getParent()) {
        return false;
    }
    // Icons fly to the label's parent, not to the label. That position is read as one in this
    // layer's space, which suits a parent that is a direct child of the layer.
    position = convertToWorldSpace(label->getParent()->getPosition());
    return true;
}

MenuCallback ScoreLayer::get_callback_by_description(const std::string& description) {
    // Descriptions that begin with "shop:" go to the shop whole, prefix included; the rest are
    // left to the base class.
    return description.starts_with("shop:") ? ShopLayer2::dispatch_query(description)
                                            : NodeExt::get_callback_by_description(description);
}

bool ScoreLayer::setProperty(const std::string& name, const std::string& value) {
    if (name != "useaction") {
        return NodeExt::setProperty(name, value);
    }
    // When off, new numbers are set at once instead of being counted up to.
    _animates = strToBool(value);
    return true;
}
