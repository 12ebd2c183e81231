// What journeys through a battle's interface need: a chosen deck, the speed, and sums that depend on the moment.

#include "battle/units/Unit.h"
#include "cards/CardsController.h"
#include "cards/CardsStack.h"
#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "drive/Nodes.h"
#include "engine/base/Scheduler.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"

namespace drive {
namespace {

void takeDeck(Driver&, const Words& names) {
    CardsController& cards = CardsController::shared();
    for (const std::string& name : names) {
        const Card* card = cards.getCard(name);
        if (!card) {
            fail("there is no card called \"{}\"", name);
        }
        if (!card->isCollected()) {
            cards.addToCollection(name, 1);
        }
    }
    cards.setDeck(names, Card::kBattleTypes);
}

void expectSpeed(Driver&, const Words& arguments) {
    if (const float speed = engine::scheduler().getTimeScale(); speed != toNumber(arguments[0])) {
        fail("the speed is {}", speed);
    }
}

void expectGears(Driver&, const Words& arguments) {
    const int gears = ScoreCounter::shared().getMoney(kScore::Gear);
    if (gears < toNumber(arguments[0]) || gears > toNumber(arguments[1])) {
        fail("there are {} of them", gears);
    }
}

void waitSave(Driver& driver, const Words& arguments) {
    const auto read = [&] { return UserData::shared().get_string(arguments[0]); };
    if (!driver.stepUntil([&] { return read() == arguments[1]; }, toNumber(arguments[2]))) {
        fail("{} holds \"{}\"", arguments[0], read());
    }
}

// Steps until the hand's card may be played, by the stack's own word, which is what a touch of the card goes by: the
// wave has let it loose, it has cooled down, its gears are there and, for a tower, a place is free.
void waitPlayable(Driver& driver, const Words& arguments) {
    const std::string path = "interface/" + arguments[0];
    const auto isPlayable = [&] {
        const auto* stack = dynamic_cast<const CardsStack*>(findNode(path));
        return stack && stack->isPlayable();
    };
    if (!driver.stepUntil(isPlayable, toNumber(arguments[1]))) {
        fail("{} cannot be played", arguments[0]);
    }
}

void knockDown(Driver& driver, const Words& arguments) {
    auto* unit = dynamic_cast<Unit*>(&getNode(arguments[0]));
    if (!unit) {
        fail("it is no unit");
    }
    unit->setCurrentHealth(-unit->getMaxHealth());
    driver.step();
}

// Leaves the unit this share of its health, as blows would.
void hurt(Driver& driver, const Words& arguments) {
    auto* unit = dynamic_cast<Unit*>(&getNode(arguments[0]));
    if (!unit) {
        fail("it is no unit");
    }
    unit->setCurrentHealth(unit->getMaxHealth() * static_cast<float>(toNumber(arguments[1])));
    driver.step();
}

// Leaves the unit this share of its armour, as blows that wear the plating would: its bar shows, its health is whole.
void wear(Driver& driver, const Words& arguments) {
    auto* unit = dynamic_cast<Unit*>(&getNode(arguments[0]));
    if (!unit || unit->getDefaultArmor() <= 0) {
        fail("it is no unit with armour");
    }
    unit->setCurrentArmor(unit->getDefaultArmor() * static_cast<float>(toNumber(arguments[1])));
    driver.step();
}

const CommandTable kCommands{
    {"take-deck [NAME...]", takeDeck},
    {"expect-speed FACTOR", expectSpeed},
    {"expect-gears LEAST MOST", expectGears},
    {"knock-down NODE", knockDown},
    {"wait-save KEY VALUE S", waitSave},
    {"wait-playable CARD S", waitPlayable},
    {"hurt NODE SHARE", hurt},
    {"wear NODE SHARE", wear},
};

} // namespace
} // namespace drive
