/*
 * Fills a squad one guard at a time and keeps each guard tied to a place round the rally point.
 * setGameBoard() sets the first rally point, which lays out the places; update() then times the
 * spawning, and spawn() gives the newcomer the first free place. Guards report their death and
 * arrival through observers that hold the tower's bare address, so they have to be cut loose
 * before the tower goes. The order of the squad matters, since a guard's index is also the index
 * of its place.
 */
#include "battle/units/kinds/TowerSpawner.h"

#include "battle/board/GameBoard.h"
#include "zb/Geometry.h"
#include "zb/xml/XmlLoader.h"

#include <algorithm>
#include <limits>

using engine::Vec2;

namespace {

constexpr float kFastRefillDelay = 0.5f;
constexpr std::string_view kUnitPropertyPrefix = "spawn_unit_";

// Keeps the divisions by the ratio below from meeting a zero.
float getUsableIsometricRatio() {
    return getIsometricRatioY() > 0 ? getIsometricRatioY() : 1;
}

} // namespace

void TowerSpawner::UnitSpawn::on_die() {
    dieObservers.pushevent(this);
    UnitDesant::on_die();
}

void TowerSpawner::UnitSpawn::on_movefinish() {
    UnitDesant::on_movefinish();
    // Starts out true, so the first walk from the door is reported too; later arrivals are silent
    // until a new rally point sets it again.
    if (std::exchange(_baseChanged, false)) {
        moveFinishedObservers.pushevent(this);
    }
}

TowerSpawner::~TowerSpawner() {
    // Guards may outlive the tower, and their callbacks would then reach a destroyed object.
    dismissSquad();
}

bool TowerSpawner::setProperty(const std::string& name, const std::string& value, Modifier modifier) {
    if (name == "spawn_delay") {
        _spawnDelay = modifier(_spawnDelay, strToFloat(value));
    } else if (name == "spawn_units_count") {
        _spawnUnitsCount = modifier(_spawnUnitsCount, strToInt(value));
    } else if (name.starts_with(kUnitPropertyPrefix)) {
        // Stored without the prefix, so "spawn_unit_damage" becomes "damage". It replaces the
        // earlier value without the modifier, and reaches only guards spawned afterwards.
        _unitProperties[name.substr(kUnitPropertyPrefix.size())] = value;
    } else {
        return Unit::setProperty(name, value, modifier);
    }
    return true;
}

void TowerSpawner::onLoaded() {
    Unit::onLoaded();
    const ParamCollection& params = getParamCollection();
    _spawnPoints.clear();
    // Reads the numbered points from 0 up to the first gap: with 0, 1 and 3 present, 3 is not
    // read.
    for (std::string key; params.isExist(key = "spawnPoint_" + std::to_string(_spawnPoints.size()));) {
        _spawnPoints.push_back(strToPoint(params.get(key)));
    }
    if (_spawnPoints.empty()) {
        // At least one point must exist, since spawn() uses the nearest without checking for an
        // empty list.
        _spawnPoints.push_back(strToPoint(params.get("spawnPoint")));
    }
}

void TowerSpawner::setGameBoard(GameBoard* board) {
    Unit::setGameBoard(board);
    if (board) {
        // Guards walk: a route that only flyers or boats take is no road for them, while there is one on the ground.
        Vec2 road = getPosition();
        // The largest float is the answer for no route on that layer.
        if (board->getNearestRoutePoint(getPosition(), road, UnitLayer::Earth) == std::numeric_limits<float>::max()) {
            board->getNearestRoutePoint(getPosition(), road);
        }
        setBaseCenterPoint(road);
    }
}

void TowerSpawner::update(float dt) {
    Unit::update(dt);
    // The timer stands still while the squad is full, so the first loss is followed by a whole
    // delay.
    if (isSquadFull() || !getGameBoard() || hasLeftBoard() || isInState(UnitState::Death)) {
        return;
    }
    _spawnTimer += dt;
    if (_spawnTimer > (_fastRefill ? kFastRefillDelay : _spawnDelay)) {
        spawn();
        _spawnTimer = 0;
        // Fast filling lasts until the squad is complete. With the defaults, three guards come
        // about half a second apart, and later losses are made good after 5 seconds each.
        _fastRefill = _fastRefill && !isSquadFull();
    }
}

void TowerSpawner::upgrade(std::size_t line) {
    Unit::upgrade(line);
    _fastRefill = true;
    for (const auto& unit : _units) {
        if (unit->isAlive()) {
            unit->setCurrentHealth(unit->getDefaultHealth());
        }
    }
}

void TowerSpawner::leaveBoard() {
    dismissSquad();
    removeFlag();
    Unit::leaveBoard();
}

void TowerSpawner::on_die() {
    // The squad is detached first, so a dying guard cannot call onUnitDie() and change a list that
    // is being walked.
    for (const auto& unit : dismissSquad()) {
        unit->die();
    }
}

std::vector<IntrusivePtr<TowerSpawner::UnitSpawn>> TowerSpawner::dismissSquad() {
    for (const auto& unit : _units) {
        unit->dieObservers.remove(getId());
        unit->moveFinishedObservers.remove(getId());
        unit->setBaseTower(nullptr);
    }
    return std::exchange(_units, {});
}

void TowerSpawner::spawn() {
    const auto unit = xmlLoader::load_node<UnitSpawn>(getParamCollection().get("pathSpawnUnit"));
    if (!unit) {
        return;
    }
    // The index below must be in range: when the count goes from 3 to 4, three guards meet three
    // places, and a fourth has to be laid out.
    if (_units.size() >= _basePoints.size()) { // an upgrade has made the squad bigger
        layOutBasePoints();
    }
    const Vec2 base = _basePoints[_units.size()];
    // Of the doors, given as offsets from the tower, takes the one nearest to the guard's place.
    const auto door = std::ranges::min_element(
        _spawnPoints, {}, [&](Vec2 offset) { return base.distanceSquared(getPosition() + offset); });
    const Vec2 start = getPosition() + *door;

    unit->dieObservers.add(getId(), [this](UnitSpawn* fallen) { onUnitDie(fallen); });
    unit->moveFinishedObservers.add(getId(), [this](UnitSpawn*) { onUnitMoveFinished(); });
    unit->setPosition(start);
    unit->setBasePosition(base);
    for (const auto& [name, value] : _unitProperties) {
        // Applied after loading, so these values win over those in the guard's own file.
        unit->setProperty(name, value);
    }
    getGameBoard()->addUnit(unit);
    _units.push_back(unit);
    // A straight line from the door, not a path over the grid as in moveTo().
    unit->moveByRoute({start, base});
    unit->move();
    unit->setBaseTower(this);

    runEvent("on_spawn_unit");
    runNumberedEvent("on_spawn_unit_", static_cast<int>(door - _spawnPoints.begin()));
}

void TowerSpawner::activateChangeBasePointMode() {
    _modeChangeBasePointActive = true;
    if (BoardStage* stage = getStage()) {
        stage->highlightTowerRadius(this);
    }
}

void TowerSpawner::changeBasePoint(Vec2 point) {
    setBaseCenterPoint(point);
    for (const auto& unit : _units) {
        unit->changeBasePoint(point);
    }
}

void TowerSpawner::setBaseCenterPoint(Vec2 point) {
    _modeChangeBasePointActive = false;
    const float ratio = getUsableIsometricRatio();
    const Vec2 onScreen = point - getPosition();
    const Vec2 onGround(onScreen.x, onScreen.y * ratio);
    // Less the squad's own circle, so that the guards stay within the radius and not just their
    // centre.
    const float limit = std::max(getRadius() - strToFloat(getParamCollection().get("spawnRadius")), 0.f);
    // Lengths are compared on the ground, with y stretched by the ratio. At a ratio of 2, a radius
    // of 200 and a spawnRadius of 40 the limit is 160: a point 100 straight above the tower is 200
    // away on the ground, is cut to 160, and ends up 80 above it on screen.
    const Vec2 offset = onGround.normalized() * std::min(onGround.length(), limit);
    _baseCenter = getPosition() + Vec2(offset.x, offset.y / ratio);
    if (const GameBoard* board = getGameBoard()) {
        _baseCenter = board->keepOnWalkableGround(_baseCenter);
    }
    layOutBasePoints();
    showFlag();
}

void TowerSpawner::layOutBasePoints() {
    _basePoints.clear();
    // A negative count has to become 0 first, as the cast would turn it into a huge number.
    computePointsByRadius(_basePoints, strToFloat(getParamCollection().get("spawnRadius")),
                          static_cast<unsigned>(std::max(_spawnUnitsCount, 0)));
    // The nearest road may be a flyers' route over water, and a guard's place beside the road a pond's edge:
    // guards walk the ground, so each place is kept on it.
    for (Vec2& point : _basePoints) {
        point = _baseCenter + Vec2(point.x, point.y / getUsableIsometricRatio());
        if (const GameBoard* board = getGameBoard()) {
            point = board->keepOnWalkableGround(point);
        }
    }
    for (std::size_t i = 0; i < std::min(_units.size(), _basePoints.size()); ++i) {
        // Set even though moveTo() sets it too, because moveTo() leaves it alone when it finds no
        // path.
        _units[i]->setBasePosition(_basePoints[i]);
        _units[i]->moveTo(_basePoints[i]);
    }
}

void TowerSpawner::showFlag() {
    const std::string path = getParamCollection().get("basePointFlagNode");
    if (path.empty() || !getStage()) {
        return;
    }
    removeFlag();
    _flagNode = xmlLoader::load_node<NodeExt_>(path);
    if (_flagNode) {
        _flagNode->setPosition(_baseCenter);
        getStage()->addObject(_flagNode);
        _flagNode->runEvent("appearance");
    }
}

void TowerSpawner::removeFlag() {
    if (const auto flag = std::exchange(_flagNode, nullptr)) {
        flag->removeFromParent();
    }
}

void TowerSpawner::onUnitMoveFinished() {
    // A flag that answers the event is let go but stays on the stage, so the event can play out;
    // removeFlag() then finds nothing. Otherwise it is taken off at once.
    if (_flagNode && _flagNode->runEvent("disappearance")) {
        _flagNode = nullptr;
    }
    removeFlag();
}

void TowerSpawner::onUnitDie(UnitSpawn* unit) {
    // Out of the squad, it must not call a tower that may be gone before it.
    unit->dieObservers.remove(getId());
    unit->moveFinishedObservers.remove(getId());
    std::erase(_units, unit);
    for (std::size_t i = 0; i < std::min(_units.size(), _basePoints.size()); ++i) {
        // The guards behind the fallen one move up a place: when the first of three falls, the
        // others take places 0 and 1, and the newcomer gets 2. They walk there on their own once
        // they stand idle, through update().
        _units[i]->setBasePosition(_basePoints[i]);
    }
}
