#pragma once

#include "BalanceBattle.h"
#include "BalanceHand.h"
#include "BalanceStage.h"

#include "battle/board/GameBoard.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/TowerPrices.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "devtools/AutoPlayer.h"
#include "playerdata/ScoreCounter.h"

#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace balance {

// Plays a balance battle for one strategy: it chooses the deck, and then acts at its own pace, with what the hand
// holds.
class Player {
public:
    Player(GameBoard& board, BalanceStage& stage, Hand& hand, unsigned seed)
        : _board(board), _stage(stage), _hand(hand), _chance(seed) {}
    virtual ~Player() = default;

    // The play-tester's rule: random collected towers, then abilities for the slots left.
    virtual std::vector<std::string> chooseDeck() { return AutoPlayer::chooseDeckNames(false); }

    // Called every frame.
    void update(float dt) {
        _time += dt;
        if (_time >= getStepSeconds()) {
            _time -= getStepSeconds();
            act();
        }
    }

    std::map<std::string, int> built;
    std::map<std::string, int> spent;

protected:
    static int getGears() { return ScoreCounter::shared().getMoney(kScore::Gear); }

    virtual float getStepSeconds() const = 0;
    virtual void act() = 0;

    template <class Items>
    auto pick(Items& items) {
        return std::next(items.begin(),
                         std::uniform_int_distribution<std::ptrdiff_t>(0, std::ssize(items) - 1)(_chance));
    }

    std::vector<const Card*> getDeck(Card::Type type) const {
        std::vector<const Card*> cards;
        for (const auto& [name, card] : CardsController::shared().getDeck(type)) {
            if (!card.getIsFake() && _hand.canPlay(name)) {
                cards.push_back(CardsController::shared().getCard(name));
            }
        }
        return cards;
    }

    std::vector<Unit*> getUnits(UnitType type) const {
        std::vector<Unit*> units;
        for (const IntrusivePtr<Unit>& unit : _board.getUnits()) {
            if (unit->getType() == type) {
                units.push_back(unit.get());
            }
        }
        return units;
    }

    // A random tower of the hand on a random free place; false when it cannot pay, or has nothing to build.
    bool buildRandomTower() {
        const std::vector<const Card*> towers = getDeck(Card::Type::Tower);
        const auto& places = _stage.getTowerPlaces();
        if (towers.empty() || places.empty()) {
            return false;
        }
        const Card& card = **pick(towers);
        const IntrusivePtr<TowerPlace> place = *pick(places);
        if (!place->getActive() || card.getParameter<int>("cost") > getGears() ||
            !_board.createTower(card.name, place.get(), true)) {
            return false;
        }
        _hand.play(card.name);
        ++built[card.name];
        spent[card.name] += card.getParameter<int>("cost");
        return true;
    }

    bool buyUpgrade(Unit& tower, std::size_t line) {
        if (line >= tower.getCountUpgrades() || !canBuyUpgrade(tower, line, getGears())) {
            return false;
        }
        spent[tower.getCardName()] += getUpgradePrice(tower, line);
        ScoreCounter::shared().subMoney(kScore::Gear, getUpgradePrice(tower, line), false, "balance");
        tower.upgrade(line);
        return true;
    }

    // A random ability of the hand on a creep, each passing with one chance in four.
    bool castAbility() {
        const std::vector<const Card*> abilities = getDeck(Card::Type::Ability);
        if (abilities.empty()) {
            return false;
        }
        const Card& card = **pick(abilities);
        for (const Unit* creep : getUnits(UnitType::Creep)) {
            if ((_chance() & kAbilityTargetMask) != 0) {
                continue;
            }
            if (card.createUnitByTap || card.getParameter<int>("cost") > getGears() ||
                !_board.createActiveSkillUnit(card.name, creep->getPosition(), GameInterface::kAbilityLifetime,
                                              GameInterface::kAbilityUnitCount)) {
                return false;
            }
            _hand.play(card.name);
            return true;
        }
        return false;
    }

    GameBoard& _board;
    BalanceStage& _stage;
    Hand& _hand;
    std::mt19937 _chance;

private:
    // One creep in four is a target for an ability, as in the play-tester's run.
    static constexpr unsigned kAbilityTargetMask = 3;

    float _time = 0;
};

// Whether the unit's file has it hurry the towers around it along, as the list "ratetowers" of the property "rate"
// does with a rate below 1.
bool hurriesTowers(const std::string& name);

// The player of the strategy; `nothing` builds nothing.
std::unique_ptr<Player> makePlayer(BalanceStrategy strategy, GameBoard& board, BalanceStage& stage, Hand& hand,
                                   unsigned seed);

} // namespace balance
