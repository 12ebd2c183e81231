#include "battle/hud/ScoreNode.h"

#include "battle/board/GameBoard.h"
#include "battle/scene/GameLayer.h"
#include "engine/base/Scheduler.h"
#include "support/GameTest.h"
#include "zb/Config.h"
#include "zb/ui/Language.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Macros.h"

using namespace engine;

namespace {

class ScoreNodeTest : public GameTest {
protected:
    ScoreNodeTest() { loadSheets(); }
    ~ScoreNodeTest() override { _node->onExit(); }

    void show(const std::string& layout, GameMode mode = GameMode::Normal) {
        const auto board = make<GameBoard>();
        const LevelDescriptor level(0, mode);
        write(GameBoard::getPathToLevel(level), R"(<level healths="1"/>)");
        board->loadLevel(level);
        _layer = GameLayer::create(nullptr, board.get());
        _node = ScoreNode::create(_layer.get(), layout, mode);
        _node->onEnter();
    }

    void showWaves(const std::string& parameters, GameMode mode) {
        write("bar.xml", R"(<node><node name="waves" template="ini/templates/label.xml"/><paramcollection>)" +
                             parameters + "</paramcollection></node>");
        xmlLoader::flushDocumentCache();
        show("bar.xml", mode);
        _layer->getGameBoard()->getWaveGenerator().waveObservers.pushevent(2, 5);
    }

    std::string read(const std::string& path) { return _node->getPart<Label>(path)->getString(); }
    static void set(kScore kind, int value) { ScoreCounter::shared().setMoney(kind, value, false); }

    IntrusivePtr<GameLayer> _layer;
    IntrusivePtr<ScoreNode> _node;
};

TEST_F(ScoreNodeTest, ShowsBothSidesOfADuelAndNothingBelowZero) {
    show("ini/gamescene/online_scorenode.xml", GameMode::Multiplayer);
    set(kScore::Gear, 50);
    set(kScore::Gear, -5);
    set(kScore::Life, -3);
    set(kScore::Points, 700);
    set(kScore::OpponentGear, 120);
    set(kScore::OpponentLife, 9);
    set(kScore::OpponentPoints, 40);
    _node->displayName("button_yes", true);
    pass(1.1f);

    const std::pair<const char*, const char*> expected[] = {
        {"player/gears", "0"},
        {"player/health", "0"},
        {"player/score", "700"},
        {"opponent/gears", "120"},
        {"opponent/health", "9"},
        {"opponent/score", "40"},
        {"opponent/nickname", "button_yes"},
    };
    for (const auto& [path, text] : expected) {
        EXPECT_EQ(read(path), text) << path;
    }
}

// The lives swell when they change, and only then: the battle's first count, and a duel's snapshot that tells the
// rival's count again, leave the heart still, where it swelled over the name under it whenever a snapshot came.
TEST_F(ScoreNodeTest, LivesSwellOnlyWhenTheyChange) {
    show("ini/gamescene/online_scorenode.xml", GameMode::Multiplayer);
    auto* heart = _node->getPart<Sprite>("opponent/healthicon");
    ASSERT_TRUE(heart);
    const float still = heart->getScale();
    const struct {
        int lives;
        bool swells;
    } counts[] = {{20, false}, {20, false}, {17, true}, {17, false}};
    for (const auto& [lives, swells] : counts) {
        set(kScore::OpponentLife, lives);
        pass(0.5f);
        EXPECT_EQ(heart->getScale() > still * 1.1f, swells) << lives;
        pass(1.0f);
    }
}

// The heart and the lives beside it swell within their own room, from the start of the swell to its end: clear of the
// names under a duel's two sides at either screen shape, and in a battle clear of the screen's top edge and of the
// plates that survival and tournaments hang under them.
TEST_F(ScoreNodeTest, LivesSwellClearOfWhatSurroundsThem) {
    const struct {
        const char* layout;
        const char* shape;
        GameMode mode;
        kScore lives;
        const char* swelling;
        const char* neighbour;
    } cases[] = {
        {"online_scorenode", "wide", GameMode::Multiplayer, kScore::Life, "player", "player/nickname"},
        {"online_scorenode", "wide", GameMode::Multiplayer, kScore::OpponentLife, "opponent", "opponent/nickname"},
        {"online_scorenode", "narrow", GameMode::Multiplayer, kScore::Life, "player", "player/nickname"},
        {"online_scorenode", "narrow", GameMode::Multiplayer, kScore::OpponentLife, "opponent", "opponent/nickname"},
        {"scorenode", "wide", GameMode::Survival, kScore::Life, "", "survival/plate"},
        {"scorenode", "wide", GameMode::Tournament, kScore::Life, "", "clock"},
    };
    const auto worldBox = [](const Node* node) {
        const Rect box = node->getBoundingBox();
        const Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        const Vec2 high = node->getParent()->convertToWorldSpace(box.origin + box.size.toVec2());
        return Rect(low, Size(high.x - low.x, high.y - low.y));
    };
    Config::shared().set("use_tournaments", "yes");
    for (const auto& [layout, shape, mode, lives, swelling, neighbourPath] : cases) {
        if (_node) {
            _node->onExit();
        }
        xmlLoader::macros::set("screen_shape", shape);
        xmlLoader::flushDocumentCache();
        show(std::string("ini/gamescene/") + layout + ".xml", mode);
        _node->setVisibleSurvivalScore(mode == GameMode::Survival);
        _node->displayName("Bartholomew Cogsworth", lives == kScore::OpponentLife);
        set(lives, 20);
        pass(0.1f);
        const std::string side = *swelling ? std::string(swelling) + "/" : "";
        const Node* parts[] = {_node->getPart(side + "healthicon"), _node->getPart(side + "health")};
        const Node* neighbour = _node->getPart(neighbourPath);
        ASSERT_TRUE(parts[0] && parts[1] && neighbour) << layout << " " << swelling;
        ASSERT_TRUE(neighbour->isVisible()) << neighbourPath;
        const float top = _node->convertToWorldSpace({}).y;
        const float still = parts[0]->getScale();
        set(lives, 17);
        bool swelled = false;
        for (int step = 0; step < 24; ++step) {
            pass(0.05f);
            swelled |= parts[0]->getScale() > still * 1.1f;
            for (const Node* part : parts) {
                const Rect box = worldBox(part);
                EXPECT_FALSE(box.overlaps(worldBox(neighbour), 0.5f))
                    << shape << " " << part->getName() << " over " << neighbourPath << " at step " << step;
                if (!*swelling) {
                    EXPECT_LE(box.maxY(), top + 0.5f) << part->getName() << " off the top at step " << step;
                }
            }
        }
        EXPECT_TRUE(swelled) << shape << " " << neighbourPath;
    }
    xmlLoader::macros::set("screen_shape", "wide");
    xmlLoader::flushDocumentCache();
}

// A duel's score counts raiders beaten, not a level's stars: its plate wears a picture of its own on either side.
TEST_F(ScoreNodeTest, ADuelsScoreWearsItsOwnPlateNotTheLevelStars) {
    show("ini/gamescene/online_scorenode.xml", GameMode::Multiplayer);
    const Texture* stars =
        XmlTest::show<Sprite>(R"(<n type="sprite" image="images/ui/counter_star.png"/>)")->getTexture();
    ASSERT_TRUE(stars);
    for (const char* side : {"player", "opponent"}) {
        const auto* score = _node->getPart<Sprite>(std::string(side) + "/score_plate");
        const auto* gears = _node->getPart<Sprite>(std::string(side) + "/gear_plate");
        ASSERT_TRUE(score && gears) << side;
        EXPECT_NE(score->getTexture(), stars) << side;
        EXPECT_NE(score->getTexture(), gears->getTexture()) << side;
    }
}

// A raider at the gate flashes the lives red and lives won back flash them green; the battle's first count of lives,
// and either side of a duel, are told apart.
TEST_F(ScoreNodeTest, FlashesLivesLostRedAndLivesWonBackGreen) {
    show("ini/gamescene/online_scorenode.xml", GameMode::Multiplayer);
    const auto colourOf = [&](const char* path) { return _node->getPart<Label>(path)->getColor(); };
    const Color3B own = colourOf("player/health");
    set(kScore::Life, 20);
    set(kScore::OpponentLife, 20);
    pass(0.2f);
    EXPECT_EQ(colourOf("player/health"), own) << "the start is no loss";

    set(kScore::Life, 14);
    pass(0.2f);
    const Color3B lost = colourOf("player/health");
    EXPECT_GT(lost.r, 200);
    EXPECT_LT(lost.g, 120);
    EXPECT_EQ(colourOf("opponent/health"), own) << "the rival lost nothing";
    pass(1.5f);
    EXPECT_EQ(colourOf("player/health"), own) << "a flash, not a new colour";

    set(kScore::OpponentLife, 23);
    pass(0.2f);
    const Color3B gained = colourOf("opponent/health");
    EXPECT_GT(gained.g, 200);
    EXPECT_LT(gained.r, 140);
    EXPECT_EQ(colourOf("player/health"), own);
}

// A raider at the gate is felt at double speed as at normal speed: the lives' counter shakes, its heart with the
// plate whose picture has a heart of its own under it, and the lives stay red for as long on the player's clock,
// where half as long passed unseen.
TEST_F(ScoreNodeTest, AHitOnTheGateIsSeenAsLongAtDoubleSpeed) {
    show("ini/gamescene/scorenode.xml");
    auto* heart = _node->getPart<Sprite>("healthicon");
    auto* plate = _node->getPart("life_plate");
    auto* figure = _node->getPart<Label>("health");
    ASSERT_TRUE(heart && plate && figure);
    const Vec2 still = heart->getPosition();
    const Vec2 plateStill = plate->getPosition();
    const Color3B own = figure->getColor();
    set(kScore::Life, 20);
    pass(0.1f);
    engine::scheduler().setTimeScale(2);
    set(kScore::Life, 17);
    float shaken = 0;
    for (int step = 0; step < 10; ++step) {
        pass(0.05f);
        const Vec2 moved = heart->getPosition() - still;
        shaken = std::max(shaken, std::abs(moved.x));
        EXPECT_FLOAT_EQ(moved.y, 0) << "the heart shakes aside, clear of what is above and below";
        EXPECT_NEAR((plate->getPosition() - plateStill).x, moved.x, 0.01f) << "the plate's own heart would show";
    }
    EXPECT_GT(shaken, 4) << "the heart shakes";
    pass(0.4f);
    EXPECT_GT(figure->getColor().r, 200) << "still red after nine tenths of a second";
    EXPECT_LT(figure->getColor().g, 120);
    pass(2);
    engine::scheduler().setTimeScale(1);
    EXPECT_EQ(figure->getColor(), own);
    EXPECT_EQ(heart->getPosition(), still);
}

// With a quarter of the battle's lives or fewer the gate is falling: the lives stay red and the heart beats, and both
// end once lives come back above that.
TEST_F(ScoreNodeTest, FewLivesLeftStayMarkedUntilTheyComeBack) {
    show("ini/gamescene/scorenode.xml");
    auto* heart = _node->getPart<Sprite>("healthicon");
    auto* figure = _node->getPart<Label>("health");
    ASSERT_TRUE(heart && figure);
    const float still = heart->getScale();
    const Color3B own = figure->getColor();
    const struct {
        int lives;
        bool isFalling;
    } counts[] = {{20, false}, {6, false}, {5, true}, {1, true}, {8, false}};
    for (const auto& [lives, isFalling] : counts) {
        set(kScore::Life, lives);
        pass(2.5f);
        EXPECT_EQ(figure->getColor() != own, isFalling) << lives;
        float largest = still;
        for (int step = 0; step < 30; ++step) {
            pass(0.05f);
            largest = std::max(largest, heart->getScale());
        }
        EXPECT_EQ(largest > still * 1.05f, isFalling) << lives;
        EXPECT_LE(largest, still * 1.2f + 0.001f) << "the heart beats within the room that it swells in";
    }
}

// The heart of a falling gate beats at one pace on the player's clock, whatever the game's speed when it began.
TEST_F(ScoreNodeTest, TheHeartbeatKeepsItsPaceWhenTheSpeedChanges) {
    show("ini/gamescene/scorenode.xml");
    auto* heart = _node->getPart<Sprite>("healthicon");
    ASSERT_TRUE(heart);
    const float still = heart->getScale();
    set(kScore::Life, 20);
    pass(1);
    set(kScore::Life, 2);
    pass(2.5f);
    const auto beatsIn = [&](float seconds) {
        int beats = 0;
        bool swollen = false;
        for (float passed = 0; passed < seconds; passed += 1.0f / 60) {
            pass(1.0f / 60);
            const bool now = heart->getScale() > still * 1.13f;
            beats += now && !swollen ? 1 : 0;
            swollen = now;
        }
        return beats;
    };
    const int atFirst = beatsIn(6);
    ASSERT_GT(atFirst, 3);
    for (const float speed : {2.0f, 1.0f}) {
        engine::scheduler().setTimeScale(speed);
        pass(0.5f);
        EXPECT_NEAR(beatsIn(6), atFirst, 1) << "at speed " << speed;
    }
}

TEST_F(ScoreNodeTest, RunsTheTournamentClock) {
    Config::shared().set("use_tournaments", "yes");
    show("ini/gamescene/scorenode.xml", GameMode::Tournament);
    EXPECT_TRUE(_node->getPart("timer")->isVisible());
    // As the tournament's lists write a time, in the player's language, and on past an hour.
    _node->update(65.25f);
    EXPECT_EQ(read("timer"), "01:05.250");
    _node->update(3535.25f);
    EXPECT_EQ(read("timer"), "60:00.500");
    EXPECT_EQ(_node->getTimeRemainT(false), "01:00");
    Language::shared().set("de");
    _node->update(1);
    EXPECT_EQ(read("timer"), "60:01,500");
    Language::shared().set("en");
}

TEST_F(ScoreNodeTest, FormatsTheWavesAsTheLayoutSays) {
    const struct {
        const char* parameters;
        GameMode mode;
        const char* text;
    } cases[] = {
        {"", GameMode::Normal, "2/5"},
        {"<waves_format>%s of %02d %s%n</waves_format>", GameMode::Normal, "2 of 05 %s%n"},
        {"<waves_format_infinity>%d</waves_format_infinity>", GameMode::Survival, "2"},
        {"", GameMode::Survival, "8"},
    };
    for (const auto& [parameters, mode, text] : cases) {
        if (_node) {
            _node->onExit();
        }
        showWaves(parameters, mode);
        EXPECT_EQ(read("waves"), text) << parameters;
    }
}

} // namespace
