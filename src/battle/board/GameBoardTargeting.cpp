/*
 * Decides which units a shooter may attack and which of them it takes. checkAvailableTarget joins
 * the rules of life, layer, kind, range and direction; Prey judges the kind and Reach the range,
 * both for the single searches and for the refresh of a frame. refreshTargetsForTowers takes one
 * TargetPicker past the units: it keeps the targets that still pass, then looks for others among
 * the units of the right kinds. Each choice is captured before the next shooter is served, so the
 * later ones see which targets are already taken.
 */
#include "battle/board/GameBoard.h"

#include "battle/units/Unit.h"
#include "engine/base/Random.h"
#include "zb/Geometry.h"

#include <algorithm>
#include <cmath>
#include <tuple>

using engine::Vec2;

namespace {

constexpr float kFarthestTargetSquared = 9'999'800'320.f;
constexpr float kTowerSpotRadius = 10;
constexpr float kFullTurn = 360;

// The kinds of unit that a shooter attacks: those of its own mask, or else its natural enemies.
struct Prey {
    explicit Prey(const Unit& shooter)
        : mask(shooter.getTargetTypes()),
          enemyOf(mask == UnitType::Undefined ? sideOf(shooter.getType()) : UnitType::Undefined) {}

    // Creep and Other stand for themselves, and all the remaining types count as Tower. Shooters
    // without a mask that have the same enemies thus have equal Prey and share one list of units
    // in the picker.
    static UnitType sideOf(UnitType type) {
        return type == UnitType::Creep || type == UnitType::Other ? type : UnitType::Tower;
    }

    bool includes(UnitType type) const {
        // Undefined here means that the shooter has a mask, as sideOf never returns it. Otherwise
        // creeps go for Desant and Hero, Other fights Other, and the rest attack creeps.
        switch (enemyOf) {
        case UnitType::Undefined: return intersects(type, mask);
        case UnitType::Creep: return type == UnitType::Desant || type == UnitType::Hero;
        case UnitType::Other: return type == UnitType::Other;
        default: return type == UnitType::Creep;
        }
    }

    bool operator==(const Prey&) const = default;

    // Declared before enemyOf, because the initialiser of enemyOf reads it.
    UnitType mask;
    UnitType enemyOf;
};

// A shooter's range, read once for all the units that it is tried against.
class Reach final {
public:
    explicit Reach(const Unit& shooter)
        : _center(shooter.getPosition()), _radius(shooter.getRadius() + shooter.getPhisicsBodyRadius()) {}

    // Both bodies widen the range: with a range of 100 and bodies of 10 and 15, the radius tested
    // is 125.
    bool touches(const Unit& target) const {
        return checkRadiusByEllipse(_center, target.getPosition(), _radius + target.getPhisicsBodyRadius(), _ratioY);
    }

private:
    Vec2 _center;
    float _radius;
    float _ratioY = getIsometricRatioY();
};

float getDirectionTo(const Unit& shooter, const Unit& target) {
    return getDirectionByVector(target.getPosition() - shooter.getPosition());
}

template <class Pointer>
bool contains(const std::vector<Pointer>& units, const Unit* unit) {
    return std::find(units.begin(), units.end(), unit) != units.end();
}

} // namespace

// Chooses targets for one shooter after another during a frame. Most units are creeps, which have no interest in each
// other, so each shooter looks only through the units of the kinds that it attacks.
class GameBoard::TargetPicker final {
public:
    explicit TargetPicker(const GameBoard& board) : _board(board), _departures(board._departures) {}

    // The reference is to a list that the next call overwrites, so each result has to be used
    // before another pick.
    const Units& pick(const Unit& shooter) {
        _chosen.clear();
        for (const auto& target : shooter.getTargets()) {
            if (_board.checkAvailableTarget(target, &shooter)) {
                _chosen.push_back(target);
            }
        }
        // A random shooter holds on to the targets that still pass and draws only for empty
        // places. The others weigh theirs anew against the units in range, unless
        // hasEnoughToItself lets them keep what they have.
        if (shooter.getIsRandomTarget()) {
            fillAtRandom(shooter);
        } else {
            if (!hasEnoughToItself(shooter)) {
                fillWithBest(shooter);
            }
            if (_chosen.size() > shooter.getMaxTargets()) {
                keepBest(shooter);
            }
        }
        _result.assign(_chosen.begin(), _chosen.end());
        return _result;
    }

private:
    struct Group {
        Prey prey;
        std::vector<Unit*> units;
    };

    struct Ranked {
        std::size_t shooters;
        float distanceSquared;
        std::size_t order; // makes ties come out alike on every machine
        Unit* unit;

        bool operator<(const Ranked& other) const {
            return std::tie(shooters, distanceSquared, order) <
                   std::tie(other.shooters, other.distanceSquared, other.order);
        }
    };

    const std::vector<Unit*>& getUnitsOf(const Prey& prey) {
        // Taking a target runs event lists, which may take units off the board.
        if (std::exchange(_departures, _board._departures) != _board._departures) {
            _groups.clear();
        }
        if (const auto known = std::ranges::find(_groups, prey, &Group::prey); known != _groups.end()) {
            return known->units;
        }
        // Adding a group may move the others in memory, so a list returned earlier must not be
        // used after another call.
        std::vector<Unit*>& units = _groups.emplace_back(Group{prey, {}}).units;
        for (const auto& unit : _board._units) {
            if (prey.includes(unit->getType())) {
                units.push_back(unit);
            }
        }
        return units;
    }

    void findCandidates(const Unit& shooter) {
        _candidates.clear();
        const Reach reach(shooter);
        for (Unit* unit : getUnitsOf(Prey(shooter))) {
            if (reach.touches(*unit) && !contains(_chosen, unit) && _board.checkAvailableTarget(unit, &shooter)) {
                _candidates.push_back(unit);
            }
        }
    }

    // The shooter is full and shares no target, so the search is skipped and the targets stay even
    // if a nearer unit has come. A shooter with a limit of 0 and no targets passes as well, since
    // all_of holds for an empty list.
    bool hasEnoughToItself(const Unit& shooter) const {
        return _chosen.size() >= shooter.getMaxTargets() && std::ranges::all_of(_chosen, [&](const Unit* target) {
                   return target->getTargetFor().size() == 1 && target->isTargetFor(&shooter);
               });
    }

    void fillAtRandom(const Unit& shooter) {
        if (_chosen.size() >= shooter.getMaxTargets()) {
            return;
        }
        findCandidates(shooter);
        while (!_candidates.empty() && _chosen.size() < shooter.getMaxTargets()) {
            const auto drawn = _candidates.begin() + engine::plainRandom() % std::ssize(_candidates);
            _chosen.push_back(*drawn);
            // Taken out so that no unit is drawn twice.
            _candidates.erase(drawn);
        }
    }

    void fillWithBest(const Unit& shooter) {
        findCandidates(shooter);
        for (Unit* unit : _candidates) {
            // Room is judged by the unit's own limit, not the shooter's, so the list may grow past
            // what the shooter can take until keepBest cuts it. A unit that is full still counts
            // for a shooter already attacking it.
            if (unit->getTargetFor().size() < unit->getMaxTargetable() || unit->isTargetFor(&shooter)) {
                _chosen.push_back(unit);
            }
        }
    }

    // Those with the fewest shooters, and among them the nearest.
    void keepBest(const Unit& shooter) {
        _ranking.clear();
        for (Unit* unit : _chosen) {
            // Take a limit of 2 and three units with 0, 1 and 0 shooters at squared distances 900,
            // 100 and 400. The third is kept, then the first; the second is nearest but loses
            // because it is already under attack.
            _ranking.push_back({unit->getTargetFor().size(), shooter.getPosition().distanceSquared(unit->getPosition()),
                                _ranking.size(), unit});
        }
        // Needs more chosen units than the limit, which pick makes sure of. With fewer, resize
        // would add null pointers and partial_sort would get a middle beyond the end.
        _chosen.resize(shooter.getMaxTargets());
        std::partial_sort(_ranking.begin(), _ranking.begin() + std::ssize(_chosen), _ranking.end());
        for (std::size_t i = 0; i < _chosen.size(); ++i) {
            _chosen[i] = _ranking[i].unit;
        }
    }

    const GameBoard& _board;
    unsigned _departures;
    std::vector<Group> _groups;
    std::vector<Unit*> _chosen;
    std::vector<Unit*> _candidates;
    std::vector<Ranked> _ranking;
    Units _result;
};

void GameBoard::refreshTargetsForTowers() {
    TargetPicker picker(*this);
    forEachUnit([&picker](Unit& shooter) { shooter.capture_targets(picker.pick(shooter)); });
}

bool GameBoard::checkAvailableTarget(const Unit* target, const Unit* shooter) const {
    return target && shooter && target != shooter && target->isAlive() && !target->isInState(UnitState::Enter) &&
           checkTargetByUnitLayer(target, shooter) && checkTargetByUnitType(target, shooter) &&
           checkTargetByDistance(shooter, target) && shooter->checkTargetByDistance(target) &&
           checkTargetByDirection(shooter, target);
}

bool GameBoard::checkTargetByUnitLayer(const Unit* target, const Unit* shooter) const {
    // A unit on the Immortal layer is refused even if the shooter's mask names that layer.
    return intersects(target->getUnitLayer(), shooter->getAllowTargets()) &&
           target->getUnitLayer() != UnitLayer::Immortal;
}

bool GameBoard::checkTargetByUnitType(const Unit* target, const Unit* shooter) const {
    return Prey(*shooter).includes(target->getType());
}

bool GameBoard::checkTargetByDistance(const Unit* shooter, const Unit* target) const {
    return Reach(*shooter).touches(*target);
}

bool GameBoard::checkTargetByDistance(const Unit* unit, Vec2 point, float radius) const {
    return checkRadiusByEllipse(unit->getPosition(), point, radius);
}

bool GameBoard::checkTargetByDirection(const Unit* shooter, const Unit* target) const {
    const Mover& mover = shooter->getMover();
    if (mover.getAllowAngles().empty() || mover.getAngleThresold() == 0) {
        return true;
    }
    const float direction = getDirectionTo(*shooter, *target);
    return std::ranges::any_of(mover.getAllowAngles(), [&](unsigned facing) {
        // remainder brings the turn to between -180 and 180. For a direction of 350 and a facing
        // of 10, the difference of 340 becomes -20, so a threshold of 30 allows the target.
        const float turn = std::remainder(direction - static_cast<float>(facing), kFullTurn);
        return std::abs(turn) <= static_cast<float>(mover.getAngleThresold());
    });
}

bool GameBoard::checkTargetBySector(const Unit* target, const Unit* shooter) const {
    if (!shooter->getDamageBySector()) {
        return true;
    }
    const auto facing = static_cast<float>(shooter->getMover().getCurrentAngle());
    return getAngleDistance(facing, getDirectionTo(*shooter, *target)) <= shooter->getDamageBySectorAngle();
}

Unit* GameBoard::findNearestTarget(Unit* shooter) const {
    if (!shooter) {
        return nullptr;
    }
    const Reach reach(*shooter);
    Unit* nearest = nullptr;
    float best = kFarthestTargetSquared;
    for (const auto& unit : _units) {
        const float distance = shooter->getPosition().distanceSquared(unit->getPosition());
        // Strictly nearer, so the first unit in the list wins a tie. The cheaper tests precede the
        // full one.
        if (distance < best && reach.touches(*unit) && checkAvailableTarget(unit, shooter)) {
            best = distance;
            nearest = unit;
        }
    }
    return nearest;
}

Unit* GameBoard::findRandomTarget(Unit* shooter) const {
    std::vector<Unit*> candidates;
    for (const auto& unit : _units) {
        if (checkAvailableTarget(unit, shooter)) {
            candidates.push_back(unit);
        }
    }
    return candidates.empty() ? nullptr : candidates[engine::plainRandom() % candidates.size()];
}

void GameBoard::getTargetsByRadius(std::vector<Unit*>& units, Vec2 center, float radius) const {
    const float ratioY = getIsometricRatioY();
    for (const auto& unit : _units) {
        if (checkRadiusByEllipse(unit->getPosition(), center, radius, ratioY)) {
            // Added to what the caller's list already holds, with no test of kind or life.
            units.push_back(unit);
        }
    }
}

void GameBoard::applyDamageBySector(Unit* shooter, bool critical) {
    if (!shooter) {
        return;
    }
    // The damage may take the shooter off the board, yet it is still used afterwards for the
    // effect and for the next units.
    const IntrusivePtr<Unit> keepAlive(shooter);
    const Reach reach(*shooter);
    forEachUnit([&](Unit& unit) {
        if (reach.touches(unit) && checkTargetByUnitType(&unit, shooter) && checkTargetByUnitLayer(&unit, shooter) &&
            checkTargetBySector(&unit, shooter)) {
            unit.applyDamage(shooter, critical, 1);
            getStage().createEffect(shooter, &unit, shooter->getEffectOnShoot());
        }
    });
}

IntrusivePtr<Unit> GameBoard::getTowerInLocation(Vec2 point) const {
    const auto found = std::ranges::find_if(_units, [point](const auto& unit) {
        return unit->getType() == UnitType::Tower &&
               unit->getPosition().distanceSquared(point) < kTowerSpotRadius * kTowerSpotRadius;
    });
    return found != _units.end() ? *found : nullptr;
}
