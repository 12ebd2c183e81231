/*
 * Splits a gain into flying icons and settles each icon's share once. An icon with `commit` owes
 * its share to ScoreCounter until it lands; an icon for show instead adds its share to a total per
 * kind, which the bars subtract from the balance. Landing, removal from the scene and destruction
 * all end in commit, which clears the debt as it settles it. The flight's target comes from the
 * registered providers.
 */
#include "playerdata/ScoreEntityNode.h"

#include "engine/actions/Actions.h"
#include "engine/base/Immortal.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "zb/xml/Macros.h"

#include <cmath>
#include <map>
#include <numbers>

namespace {

// The icon's layout takes as long.
constexpr float kFlightSeconds = 0.9f;

// init adds a share and commit takes the same share off, so a kind returns to 0 once its icons are
// gone.
auto& amountsInFlight() {
    return engine::immortal<std::map<kScore, int>>();
}

auto& providers() {
    return engine::immortal<std::vector<const ScoreEntityNode::ScorePositionProvider*>>();
}

// One for each unit at first, and then ever fewer: 8 for 10, and 31 for 1000.
int chooseIconCount(int amount) {
    // At 5 the logarithm is ln(e) = 1, so the curve starts at 5 icons and joins the straight part
    // without a jump.
    constexpr int kKnee = 5;
    return amount < kKnee ? amount : static_cast<int>(std::lround(kKnee * std::log(amount * std::numbers::e / kKnee)));
}

} // namespace

ScoreEntityNode::ScorePositionProvider::ScorePositionProvider() {
    providers().push_back(this);
}

ScoreEntityNode::ScorePositionProvider::~ScorePositionProvider() {
    std::erase(providers(), this);
}

bool ScoreEntityNode::ScorePositionProvider::getPosition(kScore kind, engine::Vec2& position) {
    return std::ranges::any_of(providers(),
                               [&](const auto* provider) { return provider->providePosition(kind, position); });
}

void ScoreEntityNode::createBurst(kScore kind, int amount, engine::Vec2 from, int count, bool commit) {
    // The target if no provider answers.
    engine::Vec2 to = strToPoint("frame:0.5x1");
    ScorePositionProvider::getPosition(kind, to);
    createBurst(engine::director().getRunningScene(), kind, amount, from, to, count, commit);
}

void ScoreEntityNode::createBurst(engine::Node* parent, kScore kind, int amount, engine::Vec2 from, engine::Vec2 to,
                                  int count, bool commit) {
    // Never more icons than units, so no share is 0. An amount of 0 makes no icons, and the
    // division in the loop is not reached.
    count = std::min(count < 0 ? chooseIconCount(amount) : count, amount);

    const xmlLoader::macros::Temporal burstMacros{{"pos_finish", toStr(to)}, {"score", toStr(kind)}};
    for (int index = 0; index < count; ++index) {
        // The remainder goes to the first icons: 10 over 8 icons gives two of 2 and six of 1.
        const int share = amount / count + (index < amount % count ? 1 : 0);
        // The starts are spread over less than a second whatever the count: 4 icons leave at 0,
        // 0.25, 0.5 and 0.75.
        const float delay = static_cast<float>(index) / static_cast<float>(count);
        const engine::Vec2 shift{2 * engine::randomUnit() - 1, 2 * engine::randomUnit() - 1};
        const xmlLoader::macros::Temporal iconMacros{
            {"shift", toStr(shift)}, {"pos_start", toStr(from)}, {"delay", toStr(delay)}, {"amount", toStr(share)}};

        const auto icon = create(kind, share, commit);
        // Without a parent the icon is dropped here, and its destructor settles the share, so the
        // gain is not lost.
        if (icon && parent) {
            parent->addChild(icon);
            // arrive has to run before the removal, which would settle the share through cleanup
            // without the arrival event.
            icon->runAction(
                engine::sequence(engine::callAfter(delay + kFlightSeconds, [self = icon.get()] { self->arrive(); }),
                                 engine::make<engine::RemoveSelf>()));
        }
    }
}

int ScoreEntityNode::getAmountInFlight(kScore kind) {
    const auto found = amountsInFlight().find(kind);
    return found != amountsInFlight().end() ? found->second : 0;
}

ScoreEntityNode::~ScoreEntityNode() {
    commit();
}

bool ScoreEntityNode::init(kScore kind, int amount, bool commit) {
    if (!NodeExt_::init()) {
        return false;
    }
    _kind = kind;
    _amount = amount;
    // At most one of the two flags is set. A share still owed is not in the balance yet, so there
    // is nothing to hold back; a share for show is in it already, and the bars must hide it until
    // the icon lands.
    _owesAmount = commit;
    _holdsBack = !commit && amount > 0;
    if (_holdsBack) {
        amountsInFlight()[kind] += amount;
    }
    load("ini/score/score.xml");
    return true;
}

// Settles an icon that is taken off before it lands, as when its scene closes.
void ScoreEntityNode::cleanup() {
    commit();
    NodeExt_::cleanup();
}

void ScoreEntityNode::arrive() {
    // A currency may arrive in a way of its own, as fuel pours into its tank where coins ring.
    const std::string ownArrival = "arrive_" + toStr(_kind);
    runEvent(hasEvent(ownArrival) ? ownArrival : "arrive");
    commit();
}

void ScoreEntityNode::commit() {
    // The flag is cleared before the payment, so an observer that leads back here cannot make it
    // pay twice.
    if (std::exchange(_owesAmount, false)) {
        ScoreCounter::shared().addMoney(_kind, _amount, true, "");
    }
    if (std::exchange(_holdsBack, false)) {
        amountsInFlight()[_kind] -= _amount;
    }
}
