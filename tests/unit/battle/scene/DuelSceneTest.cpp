#include "BattleSceneTest.h"

#include "battle/hud/GameInterface.h"
#include "battle/scene/GamePauseLayer.h"
#include "battle/scene/Highlighter.h"
#include "battle/scene/LoadLevelScene.h"
#include "battle/scene/TowerPlace.h"
#include "cards/CardsController.h"
#include "cards/CardsStack.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/text/TextInterface.h"
#include "engine/widgets/MenuItem.h"
#include "meta/tutorial/Tutorial.h"
#include "meta/tutorial/TutorialManager.h"
#include "online/GameBoardOnline.h"
#include "online/OnlineConnector.h"
#include "online/lobby/WaitOpponentLayer.h"
#include "playerdata/ScoreCounter.h"
#include "zb/Config.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/Language.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

class DuelSceneTest : public BattleSceneTest {
protected:
    // With the shipped scene, whose events show the state of the connection. A duel opens no deck selector.
    DuelSceneTest() {
        std::ifstream shipped(TINWALL_SOURCE_DIR "/data/ini/gamescene/scene.xml");
        write("ini/gamescene/scene.xml", std::string(std::istreambuf_iterator<char>(shipped), {}));
    }

    static engine::Node* child(std::string_view name) {
        return static_cast<engine::Node*>(scene())->getChildByName(name);
    }
    static GameLayer* opponentLayer() { return dynamic_cast<GameLayer*>(child("opponentlayer")); }
    template <class Layer>
    static Layer* frontmost() {
        Layer* found = nullptr;
        for (const auto& child : scene()->getChildren()) {
            if (auto* layer = dynamic_cast<Layer*>(child.get())) {
                found = layer;
            }
        }
        return found;
    }

    static long handSize(const GameInterface& interface) {
        return std::ranges::count_if(interface.getChildren(),
                                     [](const auto& child) { return dynamic_cast<CardsStack*>(child.get()); });
    }
};

// At the statistics of a duel against a player, with the gold for a rematch. Requests to the server are kept
// unanswered: the tests read the end-of-match choices that were sent.
class DuelRematchTest : public DuelSceneTest {
protected:
    DuelRematchTest() {
        Config::shared().set("multiplayerServerURL", "http://game.test");
        OnlineConnector::shared().setTransport(
            [this](engine::HttpRequest request, engine::HttpClient::Callback callback) {
                if (request.url.ends_with("/gamefinish.php")) {
                    _sentActions.push_back(field(request.body, "action"));
                    _sentPlays.push_back(field(request.body, "sessionid"));
                    _finishReplies.push_back(std::move(callback));
                }
            });
        ScoreCounter::shared().setMoney(kScore::Gold, OnlineConnector::shared().bet, false);
    }
    ~DuelRematchTest() override {
        OnlineConnector::shared().setTransport([](engine::HttpRequest, engine::HttpClient::Callback) {});
    }

    void openStatistics(const FinishLevelParams& result = {},
                        LevelStatisticLayer::Result outcome = LevelStatisticLayer::Result::Victory) {
        start(kField, GameMode::Multiplayer);
        OnlineConnector::shared().connectionState = OnlineConnector::ConnectionState::connected;
        _statistics = scene()->openLevelStatistic(outcome, result);
        scene()->pushLayer(_statistics, true, false, false);
    }

    // A duel against a player whose battle has just ended with these lives, the server reached.
    void finishDuel(int livesLeft, DuelEnding ending = DuelEnding::none) {
        start(kField, GameMode::Multiplayer);
        // The scene of a duel before goes only at the next frame.
        passUntil([] { return scene() && child("waitopponent"); });
        scene()->closeWaitOpponentLayer();
        passUntil([] { return !child("waitopponent"); });
        OnlineConnector::shared().connectionState = OnlineConnector::ConnectionState::connected;
        FinishLevelParams result{.livesLeft = livesLeft, .duelEnding = ending};
        layer().onFinishGame(&result);
    }

    // The session id that the current play's boards were given.
    static int session() { return dynamic_cast<GameBoardOnline*>(layer().getGameBoard())->getSessionID(); }
    std::string status() const { return shown("window/status"); }
    bool isShown(const char* path) const {
        const engine::Node* node = _statistics->getChildByPath(path);
        return node && node->isVisible();
    }

    // The server's answers kept back, by what they answer: the player's own arena score, a report of the result (it
    // tells the "state"), and the choices made after it. A test answers them one at a time.
    struct Held {
        std::vector<engine::HttpClient::Callback> statistics;
        std::vector<engine::HttpClient::Callback> verdicts;
        std::vector<engine::HttpClient::Callback> choices;
    };
    Held& holdAnswers() {
        _held = {};
        OnlineConnector::shared().setTransport(
            [this](engine::HttpRequest request, engine::HttpClient::Callback callback) {
                if (request.url.ends_with("/statistic.php") && field(request.body, "id") == "7") {
                    _held.statistics.push_back(std::move(callback));
                } else if (request.url.ends_with("/gamefinish.php")) {
                    const bool isReport = request.body.find("state=") != std::string::npos;
                    if (isReport) {
                        _reports.push_back(request.body);
                    }
                    (isReport ? _held.verdicts : _held.choices).push_back(std::move(callback));
                }
            });
        return _held;
    }
    // Answers the one request held of its kind.
    static void answer(std::vector<engine::HttpClient::Callback>& pending, const std::string& body) {
        ASSERT_EQ(pending.size(), 1u);
        std::exchange(pending, {}).front()({.succeeded = true, .status = 200, .body = body});
    }
    // Answers the first request held of its kind, and forgets those after it.
    static void answerFirst(std::vector<engine::HttpClient::Callback>& pending, const std::string& body) {
        ASSERT_FALSE(pending.empty());
        std::exchange(pending, {}).front()({.succeeded = true, .status = 200, .body = body});
    }
    std::string shown(const std::string& path) const {
        const auto* label = dynamic_cast<engine::Label*>(_statistics->getChildByPath(path));
        return label ? label->getString() : "<no label at " + path + ">";
    }
    static std::string text(const char* key) { return Language::shared().string(key); }
    static std::string field(const std::string& body, const std::string& name) {
        const std::size_t at = body.find(name + "=");
        if (at == std::string::npos) {
            return "<no " + name + ">";
        }
        const std::size_t from = at + name.size() + 1;
        return body.substr(from, body.find('&', from) - from);
    }

    IntrusivePtr<LevelStatisticLayer> _statistics;
    std::vector<std::string> _sentActions;
    // The play that each choice was sent as made after.
    std::vector<std::string> _sentPlays;
    // Where the server's answer to each choice goes, in the order sent.
    std::vector<engine::HttpClient::Callback> _finishReplies;
    Held _held;
    // The bodies of the reports of the result that went out while the answers were held.
    std::vector<std::string> _reports;
};

} // namespace

TEST_F(DuelSceneTest, ShowsBothSidesAndDealsOnlyThePlayerAHand) {
    start(kField, GameMode::Multiplayer);
    GameLayer* opponent = opponentLayer();
    ASSERT_NE(opponent, nullptr);

    const auto* local = dynamic_cast<GameBoardOnline*>(layer().getGameBoard());
    const auto* mirror = dynamic_cast<GameBoardOnline*>(opponent->getGameBoard());
    ASSERT_TRUE(local && mirror);
    EXPECT_EQ(local->getType(), GameBoardType::local);
    EXPECT_EQ(mirror->getType(), GameBoardType::opponent);
    EXPECT_EQ(local->getSessionID(), 0);
    EXPECT_EQ(mirror->getSessionID(), 0);
    EXPECT_EQ(scene()->getLocalGameBoard(), nullptr) << "a duel's boards are held by their layers";

    EXPECT_GT(handSize(*layer().getInterface()), 0) << "no deck selector opens, and the hand is dealt at once";
    ASSERT_NE(opponent->getInterface(), nullptr);
    EXPECT_TRUE(opponent->getInterface()->getIsOnlyScroll());
    EXPECT_EQ(handSize(*opponent->getInterface()), 0);
    EXPECT_NE(dynamic_cast<WaitOpponentLayer*>(child("waitopponent")), nullptr)
        << "the duel waits for the opponent to load";
}

// A card held up lights where it may go on the player's own field alone: the small view of the rival's field is for
// watching. Held over one of the rival's places there, a tower card marks none of them, nor hides as if it would be
// built there. Both fields heard every card, and the view lit its roads and places and dimmed the rest.
TEST_F(DuelSceneTest, ACardHeldUpLightsOnlyThePlayersOwnField) {
    CardsController::shared().setDeck(std::vector<std::string>{"tower_gunman"}, Card::Type::Tower);
    CardsController::shared().setDeck(std::vector<std::string>{"ability_bomb"}, Card::Type::Ability);
    start(kField, GameMode::Multiplayer);
    scene()->closeWaitOpponentLayer();
    passUntil([] { return !child("waitopponent"); });
    pass(1);
    GameLayer* rival = opponentLayer();
    ASSERT_TRUE(rival && !rival->getTowerPlaces().empty());
    const auto isLit = [](const GameLayer& field) {
        const auto* picture = dynamic_cast<engine::RenderTexture*>(field.getHighlighter()->getChildByName("renderer"));
        return picture && !picture->isBlank();
    };
    const engine::Vec2 rivalsPlace = getShownBox(*rival->getTowerPlaces().front()).center();

    for (const char* name : {"tower_gunman", "ability_bomb"}) {
        CardsStack* stack = layer().getInterface()->getAbilityCard(name);
        ASSERT_TRUE(stack && stack->getCardFront()) << name;
        stack->setEnabled(true);
        const engine::Vec2 from = getShownBox(*stack).center();
        engine::events().dispatchTouch(engine::TouchPhase::Began, from);
        for (int step = 1; step <= 5; ++step) {
            engine::events().dispatchTouch(engine::TouchPhase::Moved,
                                           from.lerp(rivalsPlace, static_cast<float>(step) / 5));
            pass(0.05f);
        }
        EXPECT_TRUE(isLit(layer())) << name << " lights nothing on the player's field";
        EXPECT_FALSE(isLit(*rival)) << name << " lights the rival's field";
        EXPECT_EQ(rival->getSelectedTowerPlaces(), nullptr) << name << " marks the rival's place";
        engine::events().dispatchTouch(engine::TouchPhase::Ended, rivalsPlace);
        pass(1);
        EXPECT_FALSE(isLit(layer())) << name << " left the player's field lit";
    }
}

// A duel tells the hints of its gears as any battle does, and the lines on piling gears come in it too: its waves never
// end, and grow, as the lines say the later waves do.
TEST_F(DuelSceneTest, TheLinesOnPilingGearsComeInADuelToo) {
    for (const bool everyPlaceBuilt : {false, true}) {
        EXPECT_EQ(pageOnPilingGears(GameMode::Multiplayer, everyPlaceBuilt),
                  everyPlaceBuilt ? "battle1_upgrades" : "battle1_towers")
            << (everyPlaceBuilt ? "every place built on" : "no tower");
    }
}

// The pause's leave button asks the question that its layout names: a duel's says that leaving loses it, to the rival
// named as the duel's loading named him, and that the duel does not wait while the player makes up his mind.
TEST_F(DuelSceneTest, LeavingFromThePauseSaysThatItLosesTheDuel) {
    OnlineConnector::shared().opponentPlayer.nickname = "Rusty Cogwright (bot)";
    start(kField, GameMode::Multiplayer);
    scene()->closeWaitOpponentLayer();
    scene()->openPause(nullptr);
    pass(0.5f);
    auto* pause = frontmost<GamePauseLayer>();
    ASSERT_TRUE(pause);
    pause->get_callback_by_description("quit")(nullptr);
    pass(0.5f);
    auto* question = frontmost<DialogLayer>();
    ASSERT_TRUE(question);
    const auto* text = dynamic_cast<engine::Label*>(question->getChildByPath("window/message"));
    ASSERT_TRUE(text);
    const Language& language = Language::shared();
    EXPECT_EQ(text->getString(), "Rusty\u00a0Cogwright\u00a0(bot) " +
                                     language.string("dialog_exit_duel_text_after_rival") + " " +
                                     language.string("dialog_exit_duel_goes_on"));
}

TEST_F(DuelSceneTest, ALostConnectionHoldsBothSidesUntilItComesBack) {
    start(kField, GameMode::Multiplayer);
    scene()->closeWaitOpponentLayer();
    passUntil([] { return !child("waitopponent"); });

    engine::Node* ribbon = layer().getInterface()->getChildByPath("connection");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_FALSE(ribbon->isVisible());

    scene()->onConnectionChanged(false);
    EXPECT_FALSE(layer().getInterface()->getEnabled());
    EXPECT_FALSE(opponentLayer()->getInterface()->getEnabled());
    EXPECT_TRUE(ribbon->isVisible()) << "the player sees why his hand is shut";
    scene()->onConnectionChanged(true);
    EXPECT_TRUE(layer().getInterface()->getEnabled());
    EXPECT_TRUE(opponentLayer()->getInterface()->getEnabled());
    EXPECT_FALSE(ribbon->isVisible());
}

TEST_F(DuelSceneTest, AQuietOpponentIsNotCalledALostServer) {
    start(kField, GameMode::Multiplayer);
    OnlineConnector::shared().connectionState = OnlineConnector::ConnectionState::connected;
    scene()->connectStatus(false);
    const auto box = [] { return engine::director().getOverlay().getChildByName("messagebox"); };
    passUntil([&] { return box() && box()->getChildByName("message"); });
    EXPECT_EQ(box()->getChild<engine::Label>("message")->getString(),
              Language::shared().string("online_opponent_silent_text"));
}

// The box that said that the opponent had gone quiet goes once the result says what came of it: it stood over the
// result and took the taps meant for its buttons.
TEST_F(DuelRematchTest, TheResultTakesBackTheNoticeOfAQuietOpponent) {
    start(kField, GameMode::Multiplayer);
    OnlineConnector::shared().connectionState = OnlineConnector::ConnectionState::connected;
    const auto box = [] { return engine::director().getOverlay().getChildByName("messagebox"); };
    scene()->connectStatus(false);
    passUntil([&] { return box() && box()->getChildByName("message"); });

    _statistics = scene()->openLevelStatistic(LevelStatisticLayer::Result::Victory, {});
    scene()->pushLayer(_statistics, true, false, false);
    passUntil([&] { return !box(); });
    EXPECT_EQ(box(), nullptr);
    EXPECT_FALSE(scene()->tryRestartLevel(_statistics));
    EXPECT_EQ(status(), text("duel_status_asked")) << "the rematch is asked for";
}

// A player who gives up hears nothing more from his opponent, who is not told of it at once: no box says that the
// opponent has gone quiet over the result.
TEST_F(DuelRematchTest, NoNoticeOfAQuietOpponentComesOnceTheDuelIsOver) {
    start(kField, GameMode::Multiplayer);
    OnlineConnector::shared().connectionState = OnlineConnector::ConnectionState::connected;
    scene()->closeWaitOpponentLayer();
    passUntil([] { return !child("waitopponent"); });
    ASSERT_TRUE(scene()->concedeDuel());
    pass(Config::shared().get<float>("online_disconnectGameDuration") + 1);
    EXPECT_EQ(engine::director().getOverlay().getChildByName("messagebox"), nullptr);
}

// A duel's result stands whole from its first frame, its figures grouped as in a level's result.
TEST_F(DuelRematchTest, TheResultGroupsItsFiguresAsTheLanguageDoes) {
    OnlineConnector::shared().localPlayer.score = 1500;
    OnlineConnector::shared().localPlayer.hasScore = true;
    FinishLevelParams result;
    result.score = 5272;
    result.creepsKilled = 1095;
    openStatistics(result);
    EXPECT_EQ(shown("window/score/value"), "5,272");
    EXPECT_EQ(shown("window/kills/value"), "1,095");
    EXPECT_EQ(shown("window/player_score"), "1,500");
}

// A duel against the computer while the server had not told the player's own arena score, as when it could not be
// reached: the result shows no 0 for either side but says that the duel does not count. Once the score comes, both
// stand, the computer's made up from it.
TEST_F(DuelRematchTest, ArenaScoresWaitForThePlayersOwn) {
    std::vector<engine::HttpClient::Callback> statistics;
    OnlineConnector& server = OnlineConnector::shared();
    server.setTransport([&](engine::HttpRequest request, engine::HttpClient::Callback callback) {
        if (request.url.ends_with("/statistic.php")) {
            statistics.push_back(std::move(callback));
        }
    });
    server.localPlayer = {.nickname = "Ann", .score = 0, .id = 7};
    load(kField, GameMode::Multiplayer, true);
    passUntil([] { return scene() != nullptr; });
    EXPECT_FALSE(server.opponentPlayer.hasScore);
    server.connectionState = OnlineConnector::ConnectionState::connected;
    _statistics = scene()->openLevelStatistic(LevelStatisticLayer::Result::Defeat, {});
    scene()->pushLayer(_statistics, true, false, false);

    for (const char* path : {"window/player_score", "window/opponent_score", "window/score_caption"}) {
        EXPECT_FALSE(isShown(path)) << path;
    }
    EXPECT_TRUE(isShown("window/unranked"));

    ASSERT_EQ(statistics.size(), 1u) << "only the player's own is asked for";
    statistics[0]({.succeeded = true, .status = 200, .body = R"({"result":"ok","id":"7","score":"1250"})"});
    EXPECT_EQ(shown("window/player_score"), "1,250");
    const int bot = server.opponentPlayer.score;
    EXPECT_TRUE(server.opponentPlayer.hasScore);
    EXPECT_GE(bot, 1060);
    EXPECT_LE(bot, 1440);
    EXPECT_EQ(shown("window/opponent_score"), Language::shared().number(bot));
    for (const char* path : {"window/player_score", "window/opponent_score", "window/score_caption"}) {
        EXPECT_TRUE(isShown(path)) << path;
    }
    EXPECT_FALSE(isShown("window/unranked"));
    EXPECT_FALSE(isShown("window/player_score_change")) << "nothing was known to change from";
}

// Before a duel the two names meet with the arena scores that its result will be read against; a score the server
// never told would read as 0, and then neither is shown. A computer rival's is made up from the player's, a live
// rival's is his own, which the server may have told where it has not told the player's, or the other way round.
TEST_F(DuelRematchTest, TheNamesMeetWithTheirArenaScoresOnlyWhereTheServerToldThem) {
    OnlineConnector& server = OnlineConnector::shared();
    const struct {
        bool withBot;
        bool ownTold;
        bool rivalTold;
    } cases[] = {{true, false, false}, {true, true, false},   {false, true, false},
                 {false, false, true}, {false, false, false}, {false, true, true}};
    for (const auto& [withBot, ownTold, rivalTold] : cases) {
        const std::string what = fmt::format("{}, own score {}, rival's {}", withBot ? "bot" : "live rival",
                                             ownTold ? "told" : "untold", rivalTold ? "told" : "untold");
        server.localPlayer = {.nickname = "Ann", .score = 1250, .id = 7, .hasScore = ownTold};
        server.opponentPlayer = {.nickname = "Bea", .score = 1100, .id = 8, .hasScore = rivalTold};
        load(kField, GameMode::Multiplayer, withBot);
        LoadLevelScene* loading = LoadLevelScene::getInstance();
        ASSERT_NE(loading, nullptr) << what;
        const bool shown = ownTold && (withBot || rivalTold);
        for (const char* path : {"versus/player_score", "versus/opponent_score", "versus/score_caption"}) {
            const engine::Node* node = getNodeByPath(loading, path);
            ASSERT_NE(node, nullptr) << path;
            EXPECT_EQ(node->isVisible(), shown) << what << ": " << path;
        }
        if (shown) {
            const auto text = [&](const char* path) {
                return dynamic_cast<const engine::TextInterface&>(*getNodeByPath(loading, path)).getString();
            };
            EXPECT_EQ(text("versus/player_score"), "1,250") << what;
            EXPECT_EQ(text("versus/opponent_score"),
                      withBot ? Language::shared().number(server.opponentPlayer.score) : "1,100")
                << what;
        }
        passUntil([] { return scene() != nullptr; });
    }
}

// The result says by how much the duel moved the player's arena score: what the server tells once it has counted the
// duel, against what it told before. It trails the score, and is not there when nothing moved.
TEST_F(DuelRematchTest, TheResultShowsWhatTheDuelDidToTheArenaScore) {
    auto& statistics = holdAnswers().statistics;
    OnlineConnector& server = OnlineConnector::shared();
    server.localPlayer = {.nickname = "Ann", .score = 1000, .id = 7, .hasScore = true};
    openStatistics();
    const engine::Node* change = _statistics->getChildByPath("window/player_score_change");
    ASSERT_NE(change, nullptr);
    EXPECT_FALSE(change->isVisible()) << "before the server has told";

    const struct {
        const char* after;
        const char* expected;
    } cases[] = {{"995", "\u22125"}, {"1020", "+20"}, {"2100", "+1,100"}, {"1000", ""}};
    for (const auto& [after, expected] : cases) {
        if (statistics.empty()) {
            server.statisticLocal();
        }
        ASSERT_EQ(statistics.size(), 1u);
        const engine::HttpClient::Callback reply = std::move(statistics.front());
        statistics.clear();
        reply({.succeeded = true,
               .status = 200,
               .body = std::string(R"({"result":"ok","id":"7","score":")") + after + R"("})"});
        EXPECT_EQ(shown("window/player_score"), Language::shared().number(strTo<int>(after)));
        EXPECT_EQ(change->isVisible(), *expected != 0) << after;
        if (*expected != 0) {
            EXPECT_EQ(shown("window/player_score_change"), expected);
            const engine::Rect score = getShownBox(*_statistics->getChildByPath("window/player_score"));
            const engine::Rect trailing = getShownBox(*change);
            const engine::Rect caption = getShownBox(*_statistics->getChildByPath("window/score_caption"));
            EXPECT_GT(trailing.minX(), score.maxX()) << after;
            EXPECT_LT(trailing.maxX(), caption.minX() - 12) << after;
            EXPECT_NEAR(trailing.center().y, score.center().y, 2) << after;
        }
    }
}

// The battle stops waiting for a slow server's word on the duel: should that come once the result is open, the result
// asks for the score again, for the first that it asked may have been from before the duel was counted.
TEST_F(DuelRematchTest, TheResultAsksForTheScoreAgainOnceALateVerdictComes) {
    auto& [statistics, verdicts, choices] = holdAnswers();
    OnlineConnector& server = OnlineConnector::shared();
    server.localPlayer = {.nickname = "Ann", .score = 1000, .id = 7, .hasScore = true};
    openStatistics();
    server.winReport(true, false);
    answer(statistics, R"({"result":"ok","id":"7","score":"1000"})");
    EXPECT_FALSE(_statistics->getChildByPath("window/player_score_change")->isVisible()) << "not counted yet";

    answer(verdicts, R"({"result":"ok","state":"win"})");
    answer(statistics, R"({"result":"ok","id":"7","score":"1020"})");
    EXPECT_EQ(shown("window/player_score"), "1,020");
    EXPECT_TRUE(_statistics->getChildByPath("window/player_score_change")->isVisible());
    EXPECT_EQ(shown("window/player_score_change"), "+20");

    // The answers to the player's choices tell the verdict again, and ask for nothing more.
    answer(choices, R"({"result":"ok","opponent_action":"wait","state":"win"})");
    EXPECT_THAT(statistics, testing::IsEmpty());
}

// The usual duel: the battle waits for the server's verdict, and the score asked for as the result opens shows the
// duel counted. The first answer to the player's choices tells the same verdict: it is not news to the window.
TEST_F(DuelRematchTest, AVerdictHeardBeforeTheResultOpensIsNotAskedAbout) {
    auto& [statistics, verdicts, choices] = holdAnswers();
    OnlineConnector& server = OnlineConnector::shared();
    server.localPlayer = {.nickname = "Ann", .score = 1000, .id = 7, .hasScore = true};
    finishDuel(1);
    answer(verdicts, R"({"result":"ok","state":"win"})");
    passUntil([this] { return (_statistics = frontmost<LevelStatisticLayer>()) != nullptr; });
    answer(statistics, R"({"result":"ok","id":"7","score":"1020"})");
    EXPECT_EQ(shown("window/player_score_change"), "+20");

    answer(choices, R"({"result":"ok","opponent_action":"wait","state":"win"})");
    EXPECT_THAT(statistics, testing::IsEmpty());
    EXPECT_EQ(shown("window/title/text"), text("result_victory"));
}

// The battle stopped waiting for the server's word, and the window showed the board's own result; the server, having
// heard both sides, decides the other way. The window follows it whole, and the rematch the player asked for stands.
TEST_F(DuelRematchTest, TheResultFollowsALateVerdictThatOverturnsIt) {
    using Result = LevelStatisticLayer::Result;
    const struct {
        Result shown;
        const char* verdict;
        const char* headline;
        const char* score;
        const char* change;
    } cases[] = {
        // The gate did not fall: the verdict lost it.
        {Result::Victory, "lose", "result_duel_lost", "985", "\u221215"},
        {Result::Defeat, "win", "result_victory", "1020", "+20"},
    };
    for (const auto& [shownResult, verdict, headline, after, change] : cases) {
        SCOPED_TRACE(verdict);
        auto& [statistics, verdicts, choices] = holdAnswers();
        OnlineConnector& server = OnlineConnector::shared();
        server.localPlayer = {.nickname = "Ann", .score = 1000, .id = 7, .hasScore = true};
        openStatistics({}, shownResult);
        ASSERT_EQ(statistics.size(), 1u);
        std::exchange(statistics, {})
            .front()({.succeeded = true, .status = 200, .body = R"({"result":"ok","id":"7","score":"1000"})"});
        EXPECT_FALSE(scene()->tryRestartLevel(_statistics));
        ASSERT_FALSE(choices.empty());
        const engine::Node* ribbon = _statistics->getChildByPath("window/title/plate");
        ASSERT_NE(ribbon, nullptr);
        const auto ribbonSize = ribbon->getContentSize();

        std::exchange(choices, {})
            .front()({.succeeded = true,
                      .status = 200,
                      .body = std::string(R"({"result":"ok","opponent_action":"wait","state":")") + verdict + R"("})"});
        EXPECT_EQ(shown("window/title/text"), text(headline));
        EXPECT_EQ(ribbon->getContentSize(), ribbonSize) << "the other ribbon, as wide";
        EXPECT_EQ(_statistics->getOutcome(), shownResult == Result::Victory ? Result::Defeat : Result::Victory);
        EXPECT_EQ(isShown("window/rays"), shownResult == Result::Defeat);
        EXPECT_EQ(isShown("window/skull"), shownResult == Result::Victory);
        EXPECT_EQ(status(), text("duel_status_asked")) << "the player's ask stands";
        EXPECT_FALSE(dynamic_cast<engine::MenuItem*>(_statistics->getChildByPath("menu/rematch"))->isEnabled());

        ASSERT_EQ(statistics.size(), 1u) << "what the ladder made of it is asked for";
        statistics.front()({.succeeded = true,
                            .status = 200,
                            .body = std::string(R"({"result":"ok","id":"7","score":")") + after + R"("})"});
        EXPECT_EQ(shown("window/player_score_change"), change);
        scene()->removeChild(_statistics);
        scene()->multiplayerOnOpponentActionEnable(false);
    }
}

// The battle stopped waiting and recorded its own result for the map; a verdict that turns it turns the record too,
// once: the map counts no duel that the server gave to the rival as a win, nor the other way round.
TEST_F(DuelRematchTest, TheRecordFollowsALateVerdictThatOverturnsIt) {
    const struct {
        int livesLeft;
        const char* verdict;
        int lastResult;
        int wins;
    } cases[] = {{1, "lose", 1, 3}, {0, "win", 2, 4}};
    UserData& store = UserData::shared();
    for (const auto& [livesLeft, verdict, lastResult, wins] : cases) {
        SCOPED_TRACE(verdict);
        auto& [statistics, verdicts, choices] = holdAnswers();
        store.write("gamewincounter", 3);
        finishDuel(livesLeft);
        passUntil([this] { return (_statistics = frontmost<LevelStatisticLayer>()) != nullptr; });
        EXPECT_EQ(store.get<int>("lastgameresult"), livesLeft > 0 ? 2 : 1) << "the board's own";

        const std::string said = std::string(R"({"result":"ok","state":")") + verdict + R"("})";
        answer(verdicts, said);
        EXPECT_EQ(store.get<int>("lastgameresult"), lastResult);
        EXPECT_EQ(store.get<int>("gamewincounter"), wins);
        answerFirst(choices, R"({"result":"ok","opponent_action":"wait","state":")" + std::string(verdict) + R"("})");
        EXPECT_EQ(store.get<int>("gamewincounter"), wins) << "told again";
        scene()->removeChild(_statistics);
        scene()->multiplayerOnOpponentActionEnable(false);
    }
}

// A duel lost as the player's own connection was down, his lives untouched, says nothing of lives, though the loss set
// them to 0, nor in its title that his gate fell: only a duel lost by them says so.
TEST_F(DuelRematchTest, TheResultSaysThatTheLivesRanOutOnlyWhereTheyDid) {
    for (const bool livesRunOut : {false, true}) {
        SCOPED_TRACE(livesRunOut ? "lives ran out" : "cut off");
        start(kField, GameMode::Multiplayer);
        passUntil([] { return scene() && child("waitopponent"); });
        scene()->closeWaitOpponentLayer();
        passUntil([] { return !child("waitopponent"); });
        OnlineConnector::shared().connectionState = OnlineConnector::ConnectionState::disconnected;
        if (livesRunOut) {
            ScoreCounter::shared().setMoney(kScore::Life, 0, false);
        }
        passUntil([this] { return (_statistics = frontmost<LevelStatisticLayer>()) != nullptr; });
        EXPECT_EQ(_statistics->getOutcome(), LevelStatisticLayer::Result::Defeat);
        EXPECT_EQ(isShown("window/ending"), livesRunOut);
        if (livesRunOut) {
            EXPECT_EQ(shown("window/ending"), text("duel_end_own_lives"));
        }
        EXPECT_EQ(shown("window/title/text"), text(livesRunOut ? "result_defeat" : "result_duel_lost"));
        scene()->removeChild(_statistics);
    }
}

// Both sides' lives ran out about together, and the server's verdict comes before the result opens: one that agrees
// with the board keeps its line on the lives, one that turns the result names no lives, for they did not decide it.
TEST_F(DuelRematchTest, AVerdictThatTurnsTheResultSaysNothingOfLives) {
    const struct {
        const char* verdict;
        LevelStatisticLayer::Result outcome;
        bool isLineShown;
    } cases[] = {{"lose", LevelStatisticLayer::Result::Defeat, true},
                 {"win", LevelStatisticLayer::Result::Victory, false}};
    for (const auto& [verdict, outcome, isLineShown] : cases) {
        SCOPED_TRACE(verdict);
        auto& [statistics, verdicts, choices] = holdAnswers();
        ScoreCounter::shared().setMoney(kScore::OpponentLife, 0, false);
        finishDuel(0, DuelEnding::ownLives);
        answer(verdicts, std::string(R"({"result":"ok","state":")") + verdict + R"("})");
        passUntil([this] { return (_statistics = frontmost<LevelStatisticLayer>()) != nullptr; });
        EXPECT_EQ(_statistics->getOutcome(), outcome);
        EXPECT_EQ(isShown("window/ending"), isLineShown);
        EXPECT_EQ(shown("window/title/text"), text(isLineShown ? "result_defeat" : "result_victory"));
        scene()->removeChild(_statistics);
        scene()->multiplayerOnOpponentActionEnable(false);
    }
}

// A loss that the player's own board made tells the server the lives that it ended on, as its snapshots do: the
// rival's result then shows how the duel was won without waiting for the last snapshot, which a slow machine sends
// late. Lives that ran out are told as none, a duel given up with those he had. An end that the silence brought, or a
// win, tells none.
TEST_F(DuelRematchTest, TheReportOfALossTellsTheLivesThatItEndedOn) {
    const struct {
        const char* name;
        DuelEnding ending;
        int livesLeft;
        const char* told;
    } cases[] = {{"lives ran out", DuelEnding::ownLives, 0, "0"},
                 {"given up", DuelEnding::conceded, 12, "12"},
                 {"cut off", DuelEnding::ownConnection, 0, "<no health>"},
                 {"won", DuelEnding::none, 12, "<no health>"}};
    for (const auto& [name, ending, livesLeft, told] : cases) {
        SCOPED_TRACE(name);
        holdAnswers();
        _reports.clear();
        // The lives that the case before left at 0 would end the next duel at once.
        ScoreCounter::shared().setMoney(kScore::Life, 20, false);
        start(kField, GameMode::Multiplayer);
        passUntil([] { return scene() && child("waitopponent"); });
        scene()->closeWaitOpponentLayer();
        passUntil([] { return !child("waitopponent"); });
        OnlineConnector::shared().connectionState = OnlineConnector::ConnectionState::connected;
        ScoreCounter::shared().setMoney(kScore::Life, livesLeft, false);
        if (ending == DuelEnding::conceded) {
            ASSERT_TRUE(scene()->concedeDuel());
            passUntil([this] { return !_reports.empty(); });
        } else {
            FinishLevelParams result{.livesLeft = livesLeft, .duelEnding = ending};
            layer().onFinishGame(&result);
        }
        ASSERT_EQ(_reports.size(), 1u);
        EXPECT_EQ(field(_reports.front(), "state"), livesLeft > 0 && ending == DuelEnding::none ? "win" : "lose");
        EXPECT_EQ(field(_reports.front(), "health"), told);
        scene()->multiplayerOnOpponentActionEnable(false);
    }
}

// Both sides claimed the win, and the server's answer to the report says that it decides nothing: the result opens as
// soon as after a verdict, with the board's own outcome, where it sat out the whole wait for a server gone quiet.
TEST_F(DuelRematchTest, AnUncountedDuelWaitsForNoVerdict) {
    auto& [statistics, verdicts, choices] = holdAnswers();
    finishDuel(1);
    answer(verdicts, R"({"result":"ok","counted":"no"})");
    pass(2);
    _statistics = frontmost<LevelStatisticLayer>();
    ASSERT_NE(_statistics, nullptr);
    EXPECT_EQ(shown("window/title/text"), text("result_victory"));
    EXPECT_EQ(UserData::shared().get<int>("lastgameresult"), 2);
}

// Both sides claimed the win, and the server counts the duel for nothing: the window says so in the arena scores'
// place, and no later score brings them back as if it had counted. Should a verdict come after all, they come back.
TEST_F(DuelRematchTest, TheResultSaysWhenTheDuelIsNotCounted) {
    auto& [statistics, verdicts, choices] = holdAnswers();
    OnlineConnector& server = OnlineConnector::shared();
    server.localPlayer = {.nickname = "Ann", .score = 1000, .id = 7, .hasScore = true};
    openStatistics();
    const char* const scores[] = {"window/player_trophy", "window/player_score", "window/player_score_change",
                                  "window/opponent_score", "window/score_caption"};

    answerFirst(choices, R"({"result":"ok","opponent_action":"wait","counted":"no"})");
    EXPECT_EQ(shown("window/title/text"), text("result_victory")) << "the board's own result stands";
    EXPECT_TRUE(isShown("window/not_counted"));
    EXPECT_EQ(shown("window/not_counted"), text("duel_result_not_counted"));
    answerFirst(statistics, R"({"result":"ok","id":"7","score":"990"})");
    for (const char* path : scores) {
        EXPECT_FALSE(isShown(path)) << path;
    }
    EXPECT_EQ(status(), text("duel_status_choose"));

    pass(1);
    answerFirst(choices, R"({"result":"ok","opponent_action":"wait","state":"win"})");
    answerFirst(statistics, R"({"result":"ok","id":"7","score":"1020"})");
    EXPECT_FALSE(isShown("window/not_counted"));
    EXPECT_TRUE(isShown("window/player_score"));
    EXPECT_EQ(shown("window/player_score_change"), "+20");
}

TEST_F(DuelRematchTest, BothAskingRestartsOnceUnderTheNextSession) {
    openStatistics();
    EXPECT_THAT(_sentActions, testing::ElementsAre("wait")) << "the statistics start the exchange";
    scene()->multiplayerOnOpponentAction(true, FinishAction::restart);
    EXPECT_EQ(status(), text("duel_status_opponent_asks"));
    EXPECT_EQ(session(), 0);

    EXPECT_TRUE(scene()->tryRestartLevel(_statistics));
    EXPECT_EQ(session(), 1) << "the rebuilt boards play under the next session";
    EXPECT_FALSE(OnlineConnector::shared().gameFinishReporter.isRunning());
    EXPECT_EQ(_sentActions.back(), "restart") << "the server begins the next play only once it has heard both";
    EXPECT_THAT(_sentPlays, testing::Each("0")) << "the ask is of the play that ended, should it come in late";

    // The next play's end: its choices are of that play.
    _statistics = scene()->openLevelStatistic(LevelStatisticLayer::Result::Victory, {});
    scene()->pushLayer(_statistics, true, false, false);
    EXPECT_EQ(_sentActions.back(), "wait");
    EXPECT_EQ(_sentPlays.back(), "1");
}

// The answers to the choices made after one play, slowed on their way, come in once the next play has ended. The
// opponent's ask that they tell of was answered by the rematch: it neither greets the player as a new ask nor turns
// his own into a rematch that nobody else joins.
TEST_F(DuelRematchTest, AnAnswerOfThePlayBeforeIsNotANewAsk) {
    openStatistics();
    scene()->multiplayerOnOpponentAction(true, FinishAction::restart);
    ASSERT_TRUE(scene()->tryRestartLevel(_statistics));
    ASSERT_EQ(_finishReplies.size(), 2u) << "the exchange's wait, and the ask that restarted";

    _statistics = scene()->openLevelStatistic(LevelStatisticLayer::Result::Victory, {});
    scene()->pushLayer(_statistics, true, false, false);
    for (std::size_t sent = 0; sent < 2; ++sent) {
        _finishReplies[sent](
            {.succeeded = true, .status = 200, .body = R"({"result":"ok","opponent_action":"restart"})"});
    }
    EXPECT_EQ(status(), text("duel_status_choose"));
    EXPECT_FALSE(scene()->tryRestartLevel(_statistics));
    EXPECT_EQ(session(), 1) << "the player's ask waits for his opponent's answer";
    EXPECT_EQ(status(), text("duel_status_asked"));

    // The answer of this play is heard.
    _finishReplies.back()({.succeeded = true, .status = 200, .body = R"({"result":"ok","opponent_action":"break"})"});
    EXPECT_EQ(status(), text("duel_status_opponent_left"));
}

TEST_F(DuelRematchTest, AnOpponentWhoLeavesUndoesTheAsk) {
    openStatistics();
    EXPECT_FALSE(scene()->tryRestartLevel(_statistics));
    EXPECT_FALSE(scene()->tryRestartLevel(_statistics)) << "asking twice is asking once";
    scene()->multiplayerOnOpponentAction(true, FinishAction::leave);
    EXPECT_EQ(status(), text("duel_status_opponent_left"));
    EXPECT_EQ(_sentActions.back(), "wait") << "the exchange carries the ask; only leaving goes out at once";

    scene()->multiplayerOnOpponentAction(true, FinishAction::restart);
    scene()->multiplayerOnOpponentAction(false, FinishAction::leave);
    EXPECT_EQ(session(), 0) << "a restart needs a new ask after he left, and a refused reply is not heard";
    EXPECT_TRUE(scene()->tryRestartLevel(_statistics));
    EXPECT_EQ(session(), 1);
}

// Short of the stake, the question says how much is missing of it, and sends nothing.
TEST_F(DuelRematchTest, TooLittleGoldAsksNothingAndLeavingIsSentAtOnce) {
    openStatistics();
    ScoreCounter::shared().setMoney(kScore::Gold, OnlineConnector::shared().bet - 1, false);
    scene()->multiplayerOnOpponentAction(true, FinishAction::restart);
    EXPECT_FALSE(scene()->tryRestartLevel(_statistics));
    EXPECT_EQ(session(), 0);
    auto* question = dynamic_cast<DialogLayer*>(scene()->getChildren().back().get());
    ASSERT_NE(question, nullptr);
    const auto* message = dynamic_cast<engine::Label*>(question->getChildByPath("window/message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "You need 1\u00a0more gold to play the duel again, which asks you to hold\u00a0" +
                                        std::to_string(OnlineConnector::shared().bet) + ". See how to get more?");

    scene()->multiplayerReportAction(FinishAction::leave);
    EXPECT_EQ(_sentActions.back(), "break");
}

// What the opponent or the server does while the result is up greys the rematch out; the way out stays where the
// player saw it, so that a click on it never lands beside it.
TEST_F(DuelRematchTest, NewsAtTheResultMovesNoButton) {
    openStatistics();
    engine::Node* leave = _statistics->getChildByPath("menu/leave");
    auto* rematch = dynamic_cast<engine::MenuItem*>(_statistics->getChildByPath("menu/rematch"));
    ASSERT_NE(leave, nullptr);
    ASSERT_NE(rematch, nullptr);
    const engine::Vec2 seen = leave->getPosition();

    scene()->multiplayerOnOpponentAction(true, FinishAction::leave);
    EXPECT_EQ(status(), text("duel_status_opponent_left"));
    EXPECT_EQ(leave->getPosition(), seen);
    EXPECT_TRUE(rematch->isVisible());
    EXPECT_FALSE(rematch->isEnabled());

    scene()->onConnectionChanged(false);
    EXPECT_EQ(status(), text("duel_status_no_connection"));
    EXPECT_EQ(leave->getPosition(), seen);
}

// Known before the window is first drawn, a rematch that cannot be is not offered at all, and not spoken of.
TEST_F(DuelRematchTest, ALostServerAtTheEndOffersNoRematch) {
    start(kField, GameMode::Multiplayer);
    OnlineConnector::shared().connectionState = OnlineConnector::ConnectionState::disconnected;
    _statistics = scene()->openLevelStatistic(LevelStatisticLayer::Result::Victory, {});
    EXPECT_EQ(status(), text("duel_status_server_gone"));
    EXPECT_FALSE(_statistics->getChildByPath("menu/rematch")->isVisible());
    EXPECT_EQ(_statistics->getChildByPath("menu/leave")->getPosition(), engine::Vec2(0, 0));
}
