#include "BalanceBattle.h"

#include "battle/board/GameBoard.h"
#include "battle/board/HeadlessStage.h"
#include "battle/board/Routes.h"
#include "battle/hud/GameInterface.h"
#include "battle/hud/TowerPrices.h"
#include "battle/scene/GameLayer.h"
#include "battle/scene/TowerPlace.h"
#include "battle/units/Unit.h"
#include "battle/units/UnitUpgrader.h"
#include "battle/units/kinds/Bullet.h"
#include "cards/CardsController.h"
#include "devtools/AutoPlayer.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "playerdata/ScoreCounter.h"
#include "zb/text/Strings.h"
#include "zb/xml/Documents.h"

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

namespace {

constexpr float kFrame = engine::Director::kFrameSeconds;
// A battle still going after this long is stuck, or has a creep that nothing can reach.
constexpr float kLongestBattleSeconds = 25 * 60;
constexpr float kSensibleStepSeconds = 0.1f;
constexpr float kRandomStepSeconds = 1;
// One creep in four is a target for an ability, as in the play-tester's run.
constexpr unsigned kAbilityTargetMask = 3;
constexpr const char* kGameParamsFile = "ini/gameparams.xml";

int getGears() {
    return ScoreCounter::shared().getMoney(kScore::Gear);
}

int readFullCallBonus() {
    const xmlLoader::Document document = xmlLoader::loadDoc(kGameParamsFile);
    return document->document_element()
        .find_child_by_attribute("name", "max_score_for_start_wave")
        .attribute("value")
        .as_int();
}

// The cards of the deck as the battle's hand holds them: a tower's copies run out as they are built and come back
// when one is sold, and each card rests for its cooldown after it is played. Abilities wait for the first wave and
// then for a cooldown, as in the HUD.
class Hand final {
public:
    void deal() {
        for (const auto& [name, card] : CardsController::shared().getDeck(Card::kBattleTypes)) {
            const ParamCollection* level =
                UnitUpgrader::shared().getInfo(name).findCardLevel(card.getMaxCollectedLevel());
            const bool isEndless = card.type == Card::Type::Ability;
            _cards[name] = {isEndless ? 1 : (level ? strToInt(level->get("use_count", "1")) : 1), isEndless,
                            isEndless || card.getParameter<bool>("disabled_on_first_wave") ? kNever : 0};
        }
    }

    void passTime(float dt) { _now += dt; }

    void onFirstWave() {
        for (auto& [name, held] : _cards) {
            if (held.readyAt == kNever) {
                held.readyAt = _now + (held.isEndless ? getCooldown(name) : 0);
            }
        }
    }

    bool canPlay(const std::string& name) const {
        const auto found = _cards.find(name);
        return found != _cards.end() && found->second.copies > 0 && found->second.readyAt <= _now;
    }

    void play(const std::string& name) {
        Held& held = _cards.at(name);
        if (!held.isEndless) {
            --held.copies;
        }
        held.readyAt = _now + getCooldown(name);
    }

    void giveBack(const std::string& name) {
        if (const auto found = _cards.find(name); found != _cards.end()) {
            ++found->second.copies;
        }
    }

private:
    static constexpr float kNever = 1e9f;

    struct Held {
        int copies = 0;
        bool isEndless = false;
        float readyAt = 0;
    };

    static float getCooldown(const std::string& name) {
        const Card* card = CardsController::shared().getCard(name);
        return card ? static_cast<float>(card->getParameter<int>("cooldown")) : 0;
    }

    std::map<std::string, Held> _cards;
    float _now = 0;
};

// Counts the kills by the card of whatever made them; a bullet's kill is its shooter's.
class BalanceBoard final : public GameBoard {
public:
    void onKill(Unit* killer, Unit* victim) override {
        GameBoard::onKill(killer, victim);
        if (!victim || victim->getType() != UnitType::Creep) {
            return;
        }
        if (!killer) {
            ++kills["(nobody)"];
            return;
        }
        if (const auto* bullet = dynamic_cast<const Bullet*>(killer); bullet && bullet->getShooter()) {
            killer = bullet->getShooter();
        }
        ++kills[killer->getCardName()];
    }

    std::map<std::string, int> kills;
};

// Hands cards back to the hand, grants nothing at the end, and lets a player call a waiting wave early for its bonus.
class BalanceStage final : public HeadlessStage {
public:
    BalanceStage(GameBoard* board, Hand& hand)
        : HeadlessStage(board), _hand(hand), _fullCallBonus(readFullCallBonus()) {}

    void showWaveIcon(const TripleRoute& route, const WaveInfo& wave, float delay) override {
        HeadlessStage::showWaveIcon(route, wave, delay);
        _countdown = delay;
    }
    void onStartWave(const WaveInfo& wave) override {
        if (wave.index == 0) {
            _hand.onFirstWave();
        }
    }
    void returnCard(const std::string& name) override { _hand.giveBack(name); }
    void onLevelFinished(FinishLevelParams /*result*/) override {}

    bool isWaveWaiting() const { return getSecondsToWave().has_value(); }

    void callWave() {
        if (const std::optional<float> left = getSecondsToWave()) {
            ScoreCounter::shared().addMoney(
                kScore::Gear, getEarlyCallBonus(_fullCallBonus, _countdown - *left, _countdown), false, "");
            startWaveNow();
        }
    }

private:
    Hand& _hand;
    const int _fullCallBonus;
    float _countdown = 0;
};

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
    float _time = 0;
};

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
// free place that sees the most road; it saves for the next tower while there is a place for it, and then buys the
// cheapest upgrade. Abilities go on the creep nearest the gate.
class SensiblePlayer final : public Player {
public:
    using Player::Player;

    // Random collected towers that can shoot at what comes, one for the sky first when anything flies, no more kinds
    // than a first deck holds; then abilities, and more towers for the slots left.
    std::vector<std::string> chooseDeck() override {
        UnitLayer coming{};
        for (const TripleRoute& route : _board.getCreepsRoutes()) {
            coming = coming | route.type;
        }
        std::vector<std::pair<std::string, UnitLayer>> towers;
        for (const auto& [name, card] : CardsController::shared().getCollection(Card::Type::Tower)) {
            if (const IntrusivePtr<Unit> tower = card.getIsFake() ? nullptr : _board.buildTower(name, nullptr);
                tower && (static_cast<int>(tower->getAllowTargets()) & static_cast<int>(coming)) != 0) {
                towers.emplace_back(name, tower->getAllowTargets());
            }
        }
        std::ranges::shuffle(towers, _chance);
        const auto canHitSky = [](const auto& tower) {
            return (static_cast<int>(tower.second) & static_cast<int>(UnitLayer::Sky)) != 0;
        };
        if (const auto sky = std::ranges::find_if(towers, canHitSky);
            sky != towers.end() && (static_cast<int>(coming) & static_cast<int>(UnitLayer::Sky)) != 0) {
            std::rotate(towers.begin(), sky, sky + 1);
        }
        const auto size = static_cast<std::size_t>(CardsController::shared().getMaxDeckSize());
        std::vector<std::string> names;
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

    float getStepSeconds() const override { return kSensibleStepSeconds; }

    void act() override {
        if (_stage.isWaveWaiting() && getUnits(UnitType::Creep).empty()) {
            _stage.callWave();
        }
        const Card* next = chooseTower();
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

    const Card* chooseTower() {
        std::vector<const Card*> towers = getDeck(Card::Type::Tower);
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
        if (!_chosen || std::ranges::find(leastBuilt, _chosen) == leastBuilt.end()) {
            _chosen = *pick(leastBuilt);
        }
        return _chosen;
    }

    void build(const Card& card) {
        const auto& places = _stage.getTowerPlaces();
        const auto best =
            std::ranges::max_element(places, {}, [this](const auto& place) { return seeRoad(place->getPosition()); });
        if (_board.createTower(card.name, best->get(), true)) {
            _hand.play(card.name);
            ++built[card.name];
            spent[card.name] += card.getParameter<int>("cost");
            _chosen = nullptr;
        }
    }

    float seeRoad(engine::Vec2 place) const {
        float seen = 0;
        for (const TripleRoute& route : _board.getCreepsRoutes()) {
            for (std::size_t i = 1; i < route.main.size(); ++i) {
                const engine::Vec2 from = route.main[i - 1];
                const engine::Vec2 to = route.main[i];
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
        std::erase_if(abilities, [](const Card* card) {
            return card->createUnitByTap || card->getParameter<int>("cost") > getGears();
        });
        if (creeps.empty() || abilities.empty()) {
            return false;
        }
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
            if (tower.getCountUpgrades() > 0) {
                buyUpgrade(tower, std::uniform_int_distribution<std::size_t>(0, tower.getCountUpgrades() - 1)(_chance));
            }
        }
    }
};

std::unique_ptr<Player> makePlayer(BalanceStrategy strategy, GameBoard& board, BalanceStage& stage, Hand& hand,
                                   unsigned seed) {
    switch (strategy) {
    case BalanceStrategy::tester: return std::make_unique<TesterPlayer>(board, stage, hand, seed);
    case BalanceStrategy::sensible: return std::make_unique<SensiblePlayer>(board, stage, hand, seed);
    case BalanceStrategy::random: return std::make_unique<RandomPlayer>(board, stage, hand, seed);
    default: return std::make_unique<IdlePlayer>(board, stage, hand, seed);
    }
}

} // namespace

BalanceResult playBalanceBattle(const LevelDescriptor& level, BalanceStrategy strategy, unsigned seed) {
    engine::pinRandomSeed(seed);
    Hand hand;
    const auto board = engine::make<BalanceBoard>();
    const auto stage = engine::make<BalanceStage>(board.get(), hand);
    const auto scene = engine::Scene::create();
    scene->addChild(stage);
    engine::director().runScene(scene);
    board->loadLevel(level);
    const std::unique_ptr<Player> player = makePlayer(strategy, *board, *stage, hand, seed);
    CardsController::shared().setDeck(player->chooseDeck(), Card::kBattleTypes);
    hand.deal();

    BalanceResult result;
    float seconds = 0;
    while (!board->isGameFinished() && seconds < kLongestBattleSeconds) {
        player->update(kFrame);
        stage->step(kFrame);
        hand.passTime(kFrame);
        seconds += kFrame;
    }
    const FinishLevelParams& finish = board->getFinishParams();
    result.timedOut = !board->isGameFinished();
    result.won = !result.timedOut && finish.livesLeft > 0;
    result.livesLeft = finish.livesLeft;
    result.startLives = finish.startLives;
    result.wavesFinished = finish.wavesFinished;
    result.minutes = seconds / 60;
    result.built = player->built;
    result.spent = player->spent;
    for (const auto& [name, card] : CardsController::shared().getDeck(Card::Type::Tower)) {
        result.deck.push_back(name);
    }
    result.kills = board->kills;
    return result;
}
