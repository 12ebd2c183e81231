/*
 * Drives a TournamentLayer in a test scene against scripted server replies and checks its texts,
 * countdown, prizes, lists and avatars. The fixture puts a registration into the save, opens the
 * screen with itself as the delegate, and the tests then look at the next waiting request, answer
 * it and read the layer's labels and fields. The save has to be written before the screen opens,
 * because a registered player's opening asks for the state of his round while a new player's
 * registers him. Replies go to the waiting requests in turn, so a test must answer the state
 * before the list. What a test writes into the shared save stays there for the later steps of that
 * test.
 */
#include "../lobby/LobbyTest.h"

#include "engine/base/Clock.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextInterface.h"
#include "map/TournamentDelegate.h"
#include "online/tournament/RecordTime.h"
#include "online/tournament/RewardTournamenLayer.h"
#include "online/tournament/TournamentLayer.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/Language.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/zbMenuItem.h"

#include <fstream>
#include <iterator>
#include <limits>

namespace {

class Tournament : public LobbyTest, public TournamentDelegate {
protected:
    // Counts the calls instead of starting a level, so that a test can see startGame() reach the
    // delegate.
    void startlevel() override { ++_started; }

    // The save holds the end of the round as wall-clock time, not as a number of seconds left.
    // Call this before open(), which reads it.
    void registered(std::int64_t secondsLeft) {
        UserData& store = UserData::shared();
        store.write("is_register_tournament", "yes");
        // The same id that group() gives to the own row by default and that the replies carry.
        store.write("id_client", "5");
        store.write("START_TIME_TOURNAMENT", toStr(engine::wallClockSeconds() + secondsLeft));
    }
    // May be called again within a test: _screen then points at the new layer, while an earlier
    // one stays in the scene unless the test removed it. The short pass gives the layer its first
    // frames, so its opening requests can be looked at right afterwards.
    void open() {
        _screen = TournamentLayer::create();
        _screen->setDelegate(this);
        _scene->pushLayer(_screen, true, false, false);
        pass(0.1f);
    }
    std::string text(engine::Node* node) const {
        auto* label = dynamic_cast<engine::TextInterface*>(node);
        return label ? label->getString() : "<none>";
    }
    // Goes through all children and keeps the last match, so of two layers of one type the later
    // in child order is found. Null if there is none.
    template <class T>
    T* top() const {
        T* found = nullptr;
        for (engine::Node* child : _scene->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) {
                found = layer;
            }
        }
        return found;
    }
    // The player's own row, the last, bears the name he goes by, which the server already knows.
    static std::string group(int rows, int own = 5) {
        // group(2) gives id 101 "N1" at place 1, then id 5 with the player's name at place 120.
        // The own place is deliberately far from the row's position, so a test can tell which of
        // the two a label shows.
        std::string data;
        for (int id = 1; id <= rows; ++id) {
            const std::string name = id == rows ? OnlineConnector::playerName() : fmt::format("N{}", id);
            data += fmt::format(R"({}{{"id":{},"name":"{}","place":{},"record":"83.25","progress":"3",)"
                                R"("img_path":"ftp://x"}})",
                                data.empty() ? "" : ",", id == rows ? own : 100 + id, name, id == rows ? 120 : id);
        }
        return R"({"result":"ok","id":5,"name":"Me","data":[)" + data + "]}";
    }
    // With code 1 the round still runs and lost is the seconds left to it; with code 0 it has
    // ended and place is what the player reached.
    static std::string state(int code, int place, float lost) {
        return fmt::format(R"({{"result":"ok","code":{},"place":{},"lost":{},"id":5}})", code, place, lost);
    }

    // Shares ownership with the scene, so a removed layer lives on until this is cleared or set to
    // another.
    IntrusivePtr<TournamentLayer> _screen;
    int _started = 0;
};

} // namespace

TEST_F(Tournament, TimeTextsShowTheLargestTwoUnitsAndRecordsInThousandths) {
    open();
    // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second, of which the last two are dropped.
    // 3725 are 1 hour, 2 minutes and 5 seconds, shown without the seconds.
    const struct {
        std::int64_t seconds;
        const char* expected;
    } cases[] = {{90061, "1d 1h"}, {3725, "1h 2m"}, {59, "00:59"}};
    for (const auto& [seconds, expected] : cases) {
        _screen->secondsLeft = seconds;
        EXPECT_EQ(_screen->getTimeRemainT(false, false), expected) << seconds;
    }
    // The thousandths are cut, not rounded, but a float's own error does not cost one: it holds 33.82 as 33.8199...
    // A record counts its minutes on past an hour.
    const struct {
        float seconds;
        const char* shown;
        const char* sent;
    } records[] = {
        {83.25f, "01:23.250", "83.250"},
        {38.722f, "00:38.722", "38.722"},
        {33.82f, "00:33.820", "33.820"},
        {83.2496f, "01:23.249", "83.249"},
        {1.9996f, "00:01.999", "1.999"},
        {3600.5f, "60:00.500", "3600.500"},
        // Records a server should not send: each is held within bounds.
        {-5, "00:00.000", "0.000"},
        {std::numeric_limits<float>::quiet_NaN(), "00:00.000", "0.000"},
        {std::numeric_limits<float>::infinity(), "16666:40.000", "1000000.000"},
    };
    for (const auto& [seconds, shown, sent] : records) {
        // With the second flag set, the time comes from the third argument and secondsLeft plays
        // no part. Infinity is held at 1000000 seconds, which are 16666 whole minutes (999960
        // seconds) and 40 seconds.
        EXPECT_EQ(_screen->getTimeRemainT(false, true, seconds), shown) << seconds;
        EXPECT_EQ(recordTimeValue(seconds), sent) << seconds;
        // What the server is told is shown the same when it comes back in a list.
        EXPECT_EQ(recordTimeText(strTo<float>(recordTimeValue(seconds))), shown) << seconds;
    }
    // The first flag asks for the full clock form, which keeps the seconds that "1h 2m" drops.
    _screen->secondsLeft = 3725;
    EXPECT_EQ(_screen->getTimeRemainT(true, false), "01:02:05");
}

TEST_F(Tournament, ATimeFormatWithAStrayPercentSignIsShownAsWritten) {
    std::ifstream file(TINWALL_SOURCE_DIR "/data/lang/en.plist");
    std::string english(std::istreambuf_iterator<char>(file), {});
    // The angle brackets tie each format to a whole text of the plist. Without them "%02d:%02d"
    // would also be found inside the longer format with thousandths.
    for (const auto& [format, stray] : {std::pair{">%02d:%02d<", ">%02d:%02d 100%<"},
                                        {">%dd %dh<", ">%dd % %dh<"},
                                        {">%02d:%02d.%03d<", ">%02d:%02d.%03d%<"}}) {
        const std::size_t at = english.find(format);
        // Stops the test if the language file no longer has the format, since replace() at npos
        // would throw.
        ASSERT_NE(at, std::string::npos) << format;
        english.replace(at, std::string_view(format).size(), stray);
    }
    write("lang/en.plist", english);
    // The signing in of the lobby, which makes up the player's name in the words of his language, read the texts
    // already: they are read again from the file just written.
    Language::shared().load();
    // One second more than the label is to show: update(1) takes it, and the 60 left read 01:00.
    registered(61);
    open();
    _screen->update(1);
    EXPECT_EQ(text(_screen->timerLabel.get()), "01:00 100%");
    _screen->secondsLeft = 90061;
    EXPECT_EQ(_screen->getTimeRemainT(false, false), "1d % 1h");
    EXPECT_EQ(_screen->getTimeRemainT(false, true, 83.25f), "01:23.250%");
}

TEST_F(Tournament, ANewPlayerRegistersWithTheFirstListAndThePeriodStarts) {
    open();
    // A new player sends one request at first, the login, and its reply brings the list as well.
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().path(), "/login.php");
    EXPECT_FALSE(_screen->startButton->isEnabled());
    answer(group(3));
    EXPECT_TRUE(UserData::shared().get<bool>("is_register_tournament"));
    // 172800 seconds are two days, counted from the registration. The tolerance covers the time
    // that the test itself takes.
    EXPECT_NEAR(static_cast<double>(_screen->secondsLeft), 172800, 2);
    EXPECT_TRUE(_screen->startButton->isEnabled());
    EXPECT_EQ(_screen->scrollMenu->getItemsCount(), 3);
    // The reply gives the own row place 120, so the 3 can only come from its position among the
    // rows.
    EXPECT_EQ(text(_screen->placeLabel.get()), "3") << "the own row's position in the group";
    _screen->startGame();
    EXPECT_EQ(_started, 1);
}

// Before the server has answered, the screen shows no place 0 and no round that ends at 00:00: a new player's are
// not known, and a registered player's round ends when his save says.
TEST_F(Tournament, NoFigureShowsBeforeItIsKnown) {
    open();
    EXPECT_EQ(text(_screen->placeLabel.get()), "-");
    EXPECT_EQ(text(_screen->timerLabel.get()), "-");

    // A second screen over the first, now with an end in the save: the time is known at once, but
    // the place still waits for the server.
    registered(90061);
    open();
    EXPECT_EQ(text(_screen->placeLabel.get()), "-");
    EXPECT_EQ(text(_screen->timerLabel.get()), "1d 1h");
}

TEST_F(Tournament, TheCountdownTakesOneSecondAFrameAtMost) {
    registered(100);
    open();
    _sent.clear();
    const std::int64_t before = _screen->secondsLeft;
    // The frame of 5 seconds takes one second and leaves four owing. The two short frames take one
    // each, which makes three, and the two halves take one each again, which makes five.
    _screen->update(5);
    _screen->update(0.01f);
    _screen->update(0.01f);
    EXPECT_EQ(_screen->secondsLeft, before - 3);
    _screen->update(0.5f);
    _screen->update(0.5f);
    EXPECT_EQ(_screen->secondsLeft, before - 5) << "the long frame is made up";
}

TEST_F(Tournament, AStateReplySetsTheEndOrPaysThePlaceOnce) {
    registered(100);
    open();
    ASSERT_EQ(next().path(), "/game.php");
    EXPECT_EQ(next().field("type"), "1");
    // The fraction is dropped: 3600.5 leaves 3600 whole seconds.
    answer(state(1, 0, 3600.5f));
    EXPECT_EQ(_screen->secondsLeft, 3600);
    // The time left is held between 0 and 365 days. The bound has to come before the conversion,
    // because casting a float as large as 1e30 to an integer is undefined.
    for (const auto& [lost, left] : {std::pair{1e30f, std::int64_t{365 * 86400}}, {-7.f, 0}}) {
        _screen->finishTournament({.code = 1, .place = 0, .lost = lost});
        EXPECT_EQ(_screen->secondsLeft, left) << lost;
    }

    const int gold = ScoreCounter::shared().getMoney(kScore::Gold);
    // Place 3 pays 250 gold and at once logs in again under the same id, which starts a new period
    // of two days.
    _screen->finishTournament({.code = 0, .place = 3});
    EXPECT_TRUE(top<RewardTournamenLayer>());
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gold), gold + 250);
    EXPECT_EQ(_sent.back().path(), "/login.php");
    EXPECT_EQ(_sent.back().field("id"), "5");
    EXPECT_NEAR(static_cast<double>(_screen->secondsLeft), 172800, 2);
}

TEST_F(Tournament, PlacesWithoutAPrizeGetTheDialog) {
    // Place 6 has no prize, and 0 stands for a player without a place. Both get the dialog and no
    // gold.
    for (const int place : {6, 0}) {
        registered(100);
        open();
        const int gold = ScoreCounter::shared().getMoney(kScore::Gold);
        _screen->finishTournament({.code = 0, .place = place});
        EXPECT_FALSE(top<RewardTournamenLayer>()) << place;
        EXPECT_TRUE(top<DialogLayer>()) << place;
        EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gold), gold) << place;
        // Both layers have to leave the scene, or top() in the second round could find the dialog
        // of the first and pass for the wrong reason.
        top<DialogLayer>()->removeFromParent();
        _screen->removeFromParent();
        pass(0.1f);
    }
}

TEST_F(Tournament, APeriodThatEndedWhileTheScreenWasClosedIsPaidOnTheNextOpening) {
    registered(100);
    open();
    _screen->removeFromParent();
    // The fixture's own pointer would keep the removed layer alive, and the reply is meant to
    // arrive when there is no screen.
    _screen = nullptr;
    pass(0.1f);
    const int gold = ScoreCounter::shared().getMoney(kScore::Gold);
    ASSERT_EQ(next().path(), "/game.php");
    // The result for place 2 has to outlast the moment without a screen: the next opening pays its
    // 350 gold, and the one after that must not pay it again.
    answer(state(0, 2, 0));
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gold), gold) << "nobody to pay it yet";
    open();
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gold), gold + 350);
    EXPECT_TRUE(top<RewardTournamenLayer>());
    top<RewardTournamenLayer>()->removeFromParent();
    _screen->removeFromParent();
    pass(0.1f);
    open();
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gold), gold + 350) << "paid once";
}

TEST_F(Tournament, TheTopListShowsTheOwnRealPlacePastFiftyAndKeptListsNeedNoRequest) {
    registered(100);
    open();
    _sent.clear();
    // The opening's requests were dropped unanswered, so nothing else would end the wait, and a
    // busy screen ignores its tabs.
    _screen->busy = false;
    _screen->openAllList();
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().path(), "/rating.php");
    _screen->openTournamentList();
    EXPECT_EQ(waiting(), 1u) << "tabs wait while a list is fetched";
    answer(group(51));
    // Rows are named by their index from 0, so "50" is the 51st and here the player's own. It
    // shows the server's place 120, not its position 51.
    auto* last = _screen->scrollMenu->getItemByName("50");
    ASSERT_TRUE(last);
    EXPECT_EQ(text(getNodeByPath(last, "place")), "120");
    EXPECT_EQ(text(getNodeByPath(last, "timerp/value_time")), "01:23.250");
    _screen->openTournamentList();
    answer(group(50));
    _screen->openAllList();
    EXPECT_EQ(waiting(), 0u) << "the kept top list is shown again";
    // The group list has 50 rows and the top list 51, so the count tells which is shown. Row "49"
    // does too: in the group list it would be the own row, with place 120.
    EXPECT_EQ(_screen->scrollMenu->getItemsCount(), 51);
    EXPECT_EQ(text(getNodeByPath(_screen->scrollMenu->getItemByName("49"), "place")), "50");
}

// A player who has not run yet has no time: his row says so rather than read 00:00.000 as if he had run, and a list
// with nobody in it says that in place of a blank well.
TEST_F(Tournament, ARowWithoutARunAndAListWithoutRowsSaySo) {
    registered(100);
    open();
    // The state is answered first, because the list is the second request of the opening.
    answer(state(1, 0, 100));
    answer(R"({"result":"ok","id":5,"name":"Me","data":[{"id":101,"name":"Ann","record":"83.25","progress":"3"},)"
           R"({"id":5,"name":"Me","record":"0","progress":"3"}]})");
    const auto timeOf = [&](const char* row) {
        return text(getNodeByPath(_screen->scrollMenu->getItemByName(row), "timerp/value_time"));
    };
    EXPECT_EQ(timeOf("0"), "01:23.250");
    EXPECT_EQ(timeOf("1"), "No time yet");
    EXPECT_FALSE(_screen->emptyLabel->isVisible());

    _screen->openAllList();
    // Profile requests may stand ahead of the top list. They are answered first, so that the empty
    // list below reaches the request it is meant for.
    while (waiting() > 0 && next().path() == "/profile.php") {
        answer(R"({"result":"ok"})");
    }
    answer(R"({"result":"ok","data":[]})");
    EXPECT_TRUE(_screen->emptyLabel->isVisible());
    EXPECT_EQ(text(_screen->emptyLabel.get()), "No one has a time yet. Play the tournament to lead the list.");
    _screen->openFriendsList();
    EXPECT_FALSE(_screen->emptyLabel->isVisible()) << "the login button stands there";
    // An empty set of friends needs no request: the text appears at once.
    _screen->updateFacebookPlayersTournament({});
    EXPECT_EQ(text(_screen->emptyLabel.get()), "None of your friends plays the tournament yet.");
    // The list from the opening was kept, so its two rows come back without another reply.
    _screen->openTournamentList();
    EXPECT_FALSE(_screen->emptyLabel->isVisible());
    EXPECT_EQ(_screen->scrollMenu->getItemsCount(), 2);
}

TEST_F(Tournament, TheFriendsTabWithoutASocialLoginShowsTheLoginButton) {
    registered(100);
    open();
    _sent.clear();
    _screen->busy = false;
    _screen->openFriendsList();
    EXPECT_EQ(waiting(), 0u);
    EXPECT_TRUE(_screen->loginButton->isVisible());
    EXPECT_TRUE(_screen->connectLabel->isVisible());
    // The friends are given as b, a and asked for as "a,b": the request follows the order of the
    // keys.
    _screen->updateFacebookPlayersTournament(
        {{"b", {.id = "b", .name = "B", .url = ""}}, {"a", {.id = "a", .name = "A", .url = ""}}});
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().field("arr_id"), "a,b");
}

TEST_F(Tournament, AnAvatarLandsOnlyInTheListThatAskedForIt) {
    registered(100);
    open();
    answer(state(1, 0, 100));
    answer(group(2));
    engine::Sprite* icon = _screen->rowIcons.at(0).get();
    ASSERT_TRUE(icon);
    const auto* before = icon->getTexture();
    std::ifstream file(TINWALL_SOURCE_DIR "/data/images/ui/badge_green.png", std::ios::binary);
    const engine::HttpResponse picture{
        .succeeded = true, .status = 200, .body = std::string(std::istreambuf_iterator<char>(file), {})};
    // A picture comes back with its row and the number of the list that asked for it. Without the
    // number, a slow avatar from an earlier list would land on whoever holds that row now.
    const unsigned shown = _screen->getShownListNumber();
    _screen->onRequestImgComplete(picture, 0, shown - 1);
    _screen->onRequestImgComplete(picture, 12, shown);
    _screen->onRequestImgComplete({.succeeded = true, .status = 200, .body = "not a picture"}, 0, shown);
    EXPECT_EQ(icon->getTexture(), before) << "an earlier list's, a missing row's and a broken picture change nothing";
    _screen->onRequestImgComplete(picture, 0, shown);
    EXPECT_NE(icon->getTexture(), before);
}

TEST_F(Tournament, AListThatCameWhileSomethingCoveredTheScreenIsAskedForAgain) {
    registered(100);
    open();
    ASSERT_EQ(answer(state(0, 3, 0)).path(), "/game.php");
    ASSERT_TRUE(top<RewardTournamenLayer>());
    // The ended period's group, and the new one that the logins bring, reach a screen that the prize covers.
    answerAll(group(4));
    // With the prize gone, the screen asks for the group once more. The new reply has 2 rows and
    // the covered one had 4, so the count shows which was used.
    top<RewardTournamenLayer>()->removeFromParent();
    pass(0.1f);
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().path(), "/info.php");
    answer(group(2));
    EXPECT_TRUE(_screen->scrollMenu->isVisible());
    EXPECT_EQ(_screen->scrollMenu->getItemsCount(), 2);
    EXPECT_FALSE(_screen->busy);

    // The prizes window opened while the top list loads.
    _screen->openAllList();
    ASSERT_EQ(waiting(), 1u);
    _screen->openReward();
    pass(0.1f);
    answer(group(3));
    EXPECT_EQ(_screen->scrollMenu->getItemsCount(), 2) << "covered, the screen does not hear it";
    top<DialogLayer>()->removeFromParent();
    pass(0.1f);
    // The reply that came under the dialog was not kept as the top list, so uncovering the screen
    // asks for that tab's list again rather than for the group.
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().path(), "/rating.php");
    answer(group(3));
    EXPECT_EQ(_screen->scrollMenu->getItemsCount(), 3);
}

TEST_F(Tournament, ARefusedKeyOrRegistrationSaysWhyAndRegistersNobodyElse) {
    // The new player has to come first: registered() writes to the shared save, and nothing in the
    // loop takes the registration out again.
    const struct {
        bool isRegistered;
        const char* reason;
        const char* shown;
    } cases[] = {
        {false, "busy",
         "The tournament server takes no new players from your network just now. Please try again later."},
        {true, "key", "This tournament profile belongs to another installation of the game and cannot be used here."},
    };
    for (const auto& [isRegistered, reason, shown] : cases) {
        SCOPED_TRACE(reason);
        if (isRegistered) {
            registered(100);
        }
        open();
        // Refuses whatever the screen asks. The loop ends only if a refusal does not make the
        // screen ask again without end.
        while (waiting() > 0) {
            answer(fmt::format(R"({{"result":"error","refused":"{}"}})", reason));
        }
        EXPECT_EQ(text(_screen->updateListLabel.get()), shown);
        EXPECT_TRUE(_screen->updateListLabel->isVisible());
        EXPECT_FALSE(_screen->startButton->isEnabled());
        // A refused newcomer must be left without an id, and a refused registered player must keep
        // his, or he would come back as somebody else.
        EXPECT_EQ(UserData::shared().get_string("id_client", "<absent>"), isRegistered ? "5" : "<absent>");
        _screen->removeFromParent();
    }
}

TEST_F(Tournament, ARefusedListOrAHugeOneLeavesTheTabsWorking) {
    registered(100);
    open();
    answer(state(1, 0, 100));
    answer(R"({"result":"error"})");
    EXPECT_FALSE(_screen->busy);
    EXPECT_EQ(text(_screen->updateListLabel.get()), "No connection. Try again later.");
    _screen->openAllList();
    ASSERT_EQ(waiting(), 1u);
    // The reply has far more rows than the screen builds. The list is cut at kMostRows, and the
    // icons stay within the same bound.
    answer(group(5000));
    EXPECT_EQ(_screen->scrollMenu->getItemsCount(), static_cast<int>(TournamentLayer::kMostRows));
    EXPECT_TRUE(_screen->rowIcons.size() <= TournamentLayer::kMostRows);
}

TEST_F(Tournament, AFriendsListThatNeedsANewSocialLoginLeavesTheTabsFreeMeanwhile) {
    registered(100);
    // With a social profile in the save, the friends tab sends a request instead of showing the
    // login button.
    UserData::shared().write("profile_id", "fb1");
    open();
    answer(state(1, 0, 100));
    answer(group(2));
    _screen->openFriendsList();
    ASSERT_EQ(waiting(), 1u);
    answer(R"({"error":{"code":190,"message":"token expired"}})");
    EXPECT_FALSE(_screen->busy) << "nothing may come of it";
    EXPECT_EQ(text(_screen->updateListLabel.get()), "No connection. Try again later.");
    // The desktop's social login succeeds, and the profile is asked for again.
    pass(0.1f);
    ASSERT_EQ(waiting(), 1u);
    // The chain after the new login: the profile, then its friends, then the tournament rows of
    // those friends by id. Each request goes out only after the reply before it.
    answer(R"({"id":"fb1","name":"Ann"})");
    while (waiting() > 0 && next().path() == "/profile.php") {
        answer(R"({"result":"ok"})");
    }
    answer(R"({"friends":{"data":[{"id":"u1","name":"Bo"}]}})");
    ASSERT_EQ(waiting(), 1u);
    EXPECT_EQ(next().field("arr_id"), "u1");
    answer(group(3));
    EXPECT_EQ(_screen->scrollMenu->getItemsCount(), 3);
    EXPECT_TRUE(_screen->scrollMenu->isVisible());
}
