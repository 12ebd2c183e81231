/*
 * Decides what is built, upgraded and cast in a benchmark battle, with one Player subclass for
 * each strategy and makePlayer to choose between them. The base class's update calls act at the
 * pace that getStepSeconds sets, and act then spends gears through the board and notes each played
 * card in the hand. The sensible player also fits its deck to the level's routes and coming
 * creeps, so the board must have its level loaded before chooseDeck is called. Random choices made
 * here draw on the player's own seeded generator.
 */
#include "BalancePlayer.h"

#include "battle/board/Routes.h"
#include "battle/units/UnitUpgrader.h"
#include "engine/base/Random.h"
#include "zb/text/Strings.h"
#include "zb/xml/Documents.h"

#include <algorithm>
#include <climits>

namespace balance {
namespace {

constexpr float kSensibleStepSeconds = 0.1f;
constexpr float kRandomStepSeconds = 1;

// Whether any creep still to come wears armour by its file.
bool isArmourComing(const GameBoard& board) {
    // A creep whose file does not load, or has no armour attribute, counts as unarmoured.
    for (const auto& [name, count] : board.getWaveGenerator().getCreepsRemained()) {
        if (const xmlLoader::Document document = xmlLoader::loadDoc("ini/units/" + name + ".xml");
            document && document->document_element().attribute("armor").as_float() > 0) {
            return true;
        }
    }
    return false;
}

class IdlePlayer final : public Player {
public:
    using Player::Player;

    std::vector<std::string> chooseDeck() override { return {}; }

private:
    float getStepSeconds() const override { return kRandomStepSeconds; }
    void act() override {}
};

class TesterPlayer final : public Player {
public:
    using Player::Player;

private:
    float getStepSeconds() const override { return kSensibleStepSeconds; }

    void act() override {
        if (_stage.isWaveWaiting() && getUnits(UnitType::Creep).empty()) {
            _stage.callWave();
        }
        // The short circuit allows one kind of move a step: an ability is tried only when no tower
        // was built, and an upgrade only when neither worked.
        if (!buildRandomTower() && !castAbility()) {
            buyFirstUpgrade();
        }
    }

    void buyFirstUpgrade() {
        for (Unit* tower : getUnits(UnitType::Tower)) {
            if (buyUpgrade(*tower, 0) || buyUpgrade(*tower, 1)) {
                return;
            }
        }
    }
};

// Plays the tester's round with a player's sense: the deck's towers in turn, the one built least first, each on the
// free place that sees the most road, and a tower that hurries others where it reaches the most of them; it saves
// for the next tower while there is a place for it, and then buys the cheapest upgrade. Abilities go on the creep
// nearest the gate.
class SensiblePlayer final : public Player {
public:
    using Player::Player;

    // Random collected towers that can shoot at what comes, one for the sky first when anything flies and one that
    // pierces armour next when armoured creeps come, no more kinds than a first deck holds; then abilities, and more
    // towers for the slots left.
    std::vector<std::string> chooseDeck() override {
        // Gathers the layers of all routes into one mask; a tower is kept below if its own targets
        // share at least one bit with it.
        UnitLayer coming{};
        for (const TripleRoute& route : _board.getCreepsRoutes()) {
            coming = coming | route.type;
        }
        std::vector<std::pair<std::string, UnitLayer>> towers;
        std::vector<std::string> piercers;
        for (const auto& [name, card] : CardsController::shared().getCollection(Card::Type::Tower)) {
            // A unit is built off the board just to read its targets and effect, and is let go at
            // the end of the round. Fake cards skip this and drop out.
            if (const IntrusivePtr<Unit> tower = card.getIsFake() ? nullptr : _board.buildTower(name, nullptr);
                tower && (static_cast<int>(tower->getAllowTargets()) & static_cast<int>(coming)) != 0) {
                towers.emplace_back(name, tower->getAllowTargets());
                if (tower->getEffect().positive.armorPenetrate > 0) {
                    piercers.push_back(name);
                }
            }
        }
        std::ranges::shuffle(towers, _chance);
        const auto canHitSky = [](const auto& tower) {
            return (static_cast<int>(tower.second) & static_cast<int>(UnitLayer::Sky)) != 0;
        };
        const auto pierces = [&piercers](const auto& tower) { return std::ranges::count(piercers, tower.first) > 0; };
        if (const auto sky = std::ranges::find_if(towers, canHitSky);
            sky != towers.end() && (static_cast<int>(coming) & static_cast<int>(UnitLayer::Sky)) != 0) {
            // The rotation brings the one tower to the front and keeps the order of the rest: a,
            // b, S, c becomes S, a, b, c.
            std::rotate(towers.begin(), sky, sky + 1);
        }
        // Nothing moves if the front tower pierces already. Otherwise the piercer found stands
        // behind the front, so the range starting at the second tower is valid. The creep files
        // are read only when there is a piercer to move.
        if (const auto piercer = std::ranges::find_if(towers, pierces);
            piercer != towers.end() && isArmourComing(_board) && !pierces(towers.front())) {
            std::rotate(towers.begin() + 1, piercer, piercer + 1);
        }
        const auto size = static_cast<std::size_t>(CardsController::shared().getMaxDeckSize());
        std::vector<std::string> names;
        // With 8 slots and enough cards, this takes 5 towers, the abilities fill up to 3 more, and
        // the last loop goes on from the sixth tower if slots are still left. With fewer than 5
        // slots the towers alone can fill the deck.
        for (std::size_t i = 0; i < towers.size() && names.size() < std::min(size, kTowerKinds); ++i) {
            names.push_back(towers[i].first);
        }
        std::vector<std::string> abilities;
        for (const auto& [name, card] : CardsController::shared().getCollection(Card::Type::Ability)) {
            abilities.push_back(name);
        }
        std::ranges::shuffle(abilities, _chance);
        for (std::size_t i = 0; i < abilities.size() && names.size() < size; ++i) {
            names.push_back(abilities[i]);
        }
        for (std::size_t i = kTowerKinds; i < towers.size() && names.size() < size; ++i) {
            names.push_back(towers[i].first);
        }
        return names;
    }

private:
    // A player keeps to a few kinds of tower, as many as a new player's deck holds.
    static constexpr std::size_t kTowerKinds = 5;
    // Roughly a first tower's reach, for judging places.
    static constexpr float kReach = 170;
    static constexpr float kRoadStep = 10;
    static constexpr int kTowersToHurry = 2;

    float getStepSeconds() const override { return kSensibleStepSeconds; }

    void act() override {
        if (_stage.isWaveWaiting() && getUnits(UnitType::Creep).empty()) {
            _stage.callWave();
        }
        const Card* next = chooseTower();
        // While a tower is wanted and a place is free, the step ends here even when the gears fall
        // short. That is how it saves: abilities and upgrades get their turn only when no tower
        // can be chosen or no place is left.
        if (next && !_stage.getTowerPlaces().empty()) {
            if (next->getParameter<int>("cost") <= getGears()) {
                build(*next);
            }
            return;
        }
        if (!castAbilityAtTheFront()) {
            buyCheapestUpgrade();
        }
    }

    // A tower that hurries others waits until some free place would reach two of them.
    const Card* chooseTower() {
        std::vector<const Card*> towers = getDeck(Card::Type::Tower);
        // A reach of 0 means the card does not hurry others or its level has no radius, and such a
        // card stays in the list. With no free place, none_of holds for an empty list and a
        // hurrier is dropped.
        std::erase_if(towers, [this](const Card* card) {
            const float reach = hurriesTowers(card->name) ? getReach(*card) : 0;
            return reach > 0 && std::ranges::none_of(_stage.getTowerPlaces(), [this, reach](const auto& place) {
                       return countTowersWithin(place->getPosition(), reach) >= kTowersToHurry;
                   });
        });
        // Collects the cards tied for the fewest built: with counts A 2, B 1 and C 1, A is cleared
        // out when B comes and C joins B.
        std::vector<const Card*> leastBuilt;
        int fewest = INT_MAX;
        for (const Card* card : towers) {
            const int count = built.contains(card->name) ? built.at(card->name) : 0;
            if (count < fewest) {
                fewest = count;
                leastBuilt.clear();
            }
            if (count == fewest) {
                leastBuilt.push_back(card);
            }
        }
        if (leastBuilt.empty()) {
            return nullptr;
        }
        // The choice is kept from step to step while it is still among the least built. A fresh
        // draw ten times a second would keep changing what is being saved for, and favour
        // whichever card is cheap enough at the moment.
        if (!_chosen || std::ranges::find(leastBuilt, _chosen) == leastBuilt.end()) {
            _chosen = *pick(leastBuilt);
        }
        return _chosen;
    }

    void build(const Card& card) {
        const auto& places = _stage.getTowerPlaces();
        const float reach = hurriesTowers(card.name) ? getReach(card) : 0;
        // Pairs compare by their first part, so a hurrier goes where it reaches the most towers
        // and the road seen only breaks ties. For other towers the first part is 0 and the road
        // decides. The places must not be empty, which act checks beforehand.
        const auto best = std::ranges::max_element(places, {}, [this, reach](const auto& place) {
            return std::pair(reach > 0 ? countTowersWithin(place->getPosition(), reach) : 0,
                             seeRoad(place->getPosition()));
        });
        // The hand and the tallies change only once the board has accepted the tower; if it
        // refuses, the choice stands for the next step.
        if (_board.createTower(card.name, best->get(), true)) {
            _hand.play(card.name);
            ++built[card.name];
            spent[card.name] += card.getParameter<int>("cost");
            _chosen = nullptr;
        }
    }

    static float getReach(const Card& card) {
        // Takes the radius at the level the player has collected, and 0 when that level is not
        // found, which callers treat as a tower that hurries nobody.
        const ParamCollection* level =
            UnitUpgrader::shared().getInfo(card.name).findCardLevel(card.getMaxCollectedLevel());
        return level ? strToFloat(level->get("radius", "0")) : 0;
    }

    int countTowersWithin(engine::Vec2 place, float reach) const {
        int count = 0;
        for (const Unit* tower : getUnits(UnitType::Tower)) {
            count += checkRadiusByEllipse(place, tower->getPosition(), reach) ? 1 : 0;
        }
        return count;
    }

    float seeRoad(engine::Vec2 place) const {
        float seen = 0;
        for (const TripleRoute& route : _board.getCreepsRoutes()) {
            for (std::size_t i = 1; i < route.main.size(); ++i) {
                const engine::Vec2 from = route.main[i - 1];
                const engine::Vec2 to = route.main[i];
                // A segment of 95 gives 9 samples, each worth 10 when within reach; one shorter
                // than 10 still gives a single sample. The end point is left out, since the next
                // segment starts there. Road shared by several routes counts once for each of
                // them.
                const int steps = std::max(1, static_cast<int>(from.distance(to) / kRoadStep));
                for (int step = 0; step < steps; ++step) {
                    seen += checkRadiusByEllipse(place, from.lerp(to, static_cast<float>(step) / steps), kReach)
                                ? kRoadStep
                                : 0;
                }
            }
        }
        return seen;
    }

    bool castAbilityAtTheFront() {
        const std::vector<Unit*> creeps = getUnits(UnitType::Creep);
        std::vector<const Card*> abilities = getDeck(Card::Type::Ability);
        // Cards that cannot be cast or paid for go before the draw, so the random pick is not
        // wasted on them.
        std::erase_if(abilities, [](const Card* card) {
            return card->createUnitByTap || card->getParameter<int>("cost") > getGears();
        });
        if (creeps.empty() || abilities.empty()) {
            return false;
        }
        // Progress is a fraction of the route, so creeps on routes of different lengths compare:
        // segment 4 of 5 (0.8) is ahead of segment 6 of 12 (0.5). An empty route counts as 0,
        // which avoids dividing by zero.
        const auto progress = [](const Unit* creep) {
            const auto& route = creep->getMover().getRoute();
            return route.empty() ? 0.f
                                 : static_cast<float>(creep->getMover().getRouteCurrentSegment()) /
                                       static_cast<float>(route.size());
        };
        const Unit* front = *std::ranges::max_element(creeps, {}, progress);
        const Card& card = **pick(abilities);
        if (!_board.createActiveSkillUnit(card.name, front->getPosition(), GameInterface::kAbilityLifetime,
                                          GameInterface::kAbilityUnitCount)) {
            return false;
        }
        _hand.play(card.name);
        return true;
    }

    void buyCheapestUpgrade() {
        Unit* cheapest = nullptr;
        std::size_t cheapestLine = 0;
        for (Unit* tower : getUnits(UnitType::Tower)) {
            for (std::size_t line = 0; line < tower->getCountUpgrades(); ++line) {
                // The test for no choice yet comes before the price comparison, which reads the
                // current one. The strict comparison leaves the first found in place when prices
                // are equal.
                if (canBuyUpgrade(*tower, line, getGears()) &&
                    (!cheapest || getUpgradePrice(*tower, line) < getUpgradePrice(*cheapest, cheapestLine))) {
                    cheapest = tower;
                    cheapestLine = line;
                }
            }
        }
        if (cheapest) {
            buyUpgrade(*cheapest, cheapestLine);
        }
    }

    const Card* _chosen = nullptr;
};

class RandomPlayer final : public Player {
public:
    using Player::Player;

private:
    // The last entry is not a move but the number of moves, so the draw in act gives 0 to 2, each
    // with a chance of one in three.
    enum class Move { build, upgrade, wait, count };

    float getStepSeconds() const override { return kRandomStepSeconds; }

    void act() override {
        switch (static_cast<Move>(std::uniform_int_distribution<int>(0, static_cast<int>(Move::count) - 1)(_chance))) {
        case Move::build: buildRandomTower(); break;
        case Move::upgrade: buyRandomUpgrade(); break;
        default: break;
        }
    }

    void buyRandomUpgrade() {
        std::vector<Unit*> towers = getUnits(UnitType::Tower);
        if (!towers.empty()) {
            Unit& tower = **pick(towers);
            // The count is unsigned, so subtracting 1 from 0 would wrap to a huge upper bound. The
            // line drawn may cost too much, and then this step buys nothing.
            if (tower.getCountUpgrades() > 0) {
                buyUpgrade(tower, std::uniform_int_distribution<std::size_t>(0, tower.getCountUpgrades() - 1)(_chance));
            }
        }
    }
};

} // namespace

bool hurriesTowers(const std::string& name) {
    // Answers are kept for the life of the process, including the false for a file that did not
    // load. The sensible player asks at every step and the board when crediting kills, so each
    // name's file is read just once.
    static std::map<std::string, bool> known;
    if (const auto found = known.find(name); found != known.end()) {
        return found->second;
    }
    bool hurries = false;
    if (const xmlLoader::Document document = xmlLoader::loadDoc("ini/units/" + name + ".xml")) {
        for (const pugi::xpath_node& node : document->select_nodes("//ratetowers[@property='rate']")) {
            // A node without a rate reads as 1, which changes nothing; one node below 1 is enough
            // for the whole unit.
            hurries |= node.node().attribute("rate").as_float(1) < 1;
        }
    }
    return known[name] = hurries;
}

std::unique_ptr<Player> makePlayer(BalanceStrategy strategy, GameBoard& board, BalanceStage& stage, Hand& hand,
                                   unsigned seed) {
    switch (strategy) {
    case BalanceStrategy::tester: return std::make_unique<TesterPlayer>(board, stage, hand, seed);
    case BalanceStrategy::sensible: return std::make_unique<SensiblePlayer>(board, stage, hand, seed);
    case BalanceStrategy::random: return std::make_unique<RandomPlayer>(board, stage, hand, seed);
    // Takes in `nothing` and any value without a case of its own.
    default: return std::make_unique<IdlePlayer>(board, stage, hand, seed);
    }
}

} // namespace balance
