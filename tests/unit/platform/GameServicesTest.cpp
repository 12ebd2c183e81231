#include "platform/Facebook.h"
#include "platform/Leaderboard.h"
#include "platform/PlayServises.h"
#include "playerdata/UserData.h"
#include "unit/platform/PlatformTest.h"
#include "zb/Config.h"
#include "zb/ui/Language.h"

#include <fstream>
#include <iterator>
#include <set>
#include <thread>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class GameServices : public PlatformTest {
protected:
    // Answers the id that OnConnected's subscribers see, or "failed".
    std::string signIn() {
        std::optional<std::string> id;
        const Subscription connected = PlayServises::OnConnected.subscribe([&] { id = PlayServises::getUserId(); });
        const Subscription failed = PlayServises::OnConnectFailed.subscribe([&] { id = "failed"; });
        PlayServises::init(false);
        for (int tries = 0; !id && tries < 10000; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine::director().step();
        }
        return id.value_or("no sign-in");
    }
};

// The title and the score of the record window on top, as "title: score".
std::string getShownRecord() {
    auto* window = dynamic_cast<NodeExt*>(SmartScene::getRunning()->getChildren().back().get());
    const auto* title = window ? window->getChildByPath<engine::Label>("window/title/text") : nullptr;
    const auto* score = window ? window->getChildByPath<engine::Label>("window/record/score") : nullptr;
    return title && score ? title->getString() + ": " + score->getString() : "no record window";
}

TEST_F(GameServices, SignsInUnderTheIdOfTheSetting) {
    Config::shared().set("playServicesUserId", "5e3a9b7c");
    Config::shared().set("playServicesUserName", "");
    EXPECT_FALSE(PlayServises::isConnected());
    EXPECT_EQ(signIn(), "5e3a9b7c");
    EXPECT_TRUE(PlayServises::isConnected());
    // Named by no one, he is made up a name of the duel bots' kind, in the language of the moment, and keeps it in
    // another language: the duel server knows him by it.
    const std::string madeUp = PlayServises::getPlayerName();
    EXPECT_THAT(madeUp, testing::MatchesRegex("(Rusty|Copper|Nickel|Tinker|Dusty|Clank|Sooty|Spindle) "
                                              "(Cogwright|Ironside|Gearhart|Kettleby|Brassby|Steamer|Wheelwright|"
                                              "Tinwhistle)"));
    Language::shared().set("de");
    EXPECT_EQ(PlayServises::getUserDisplayName(), madeUp);
    EXPECT_EQ(PlayServises::getUserNickname(), madeUp);
    EXPECT_EQ(PlayServises::getPlayerName(), madeUp);
    UserData::shared().write("player_changed_name", "Ada");
    EXPECT_EQ(PlayServises::getPlayerName(), "Ada");
    // A name that a game service gives is his own, in every language.
    PlayServises::setUserDisplayName("Ada Lovelace");
    Language::shared().set("ru");
    EXPECT_EQ(PlayServises::getUserDisplayName(), "Ada Lovelace");
}

// The made-up name is drawn from the id, not from chance, and kept: the same player keeps it from one start to the
// next, though he plays in another language now, and players of other ids are mostly called otherwise. A name that
// the setting holds, given by whoever started the game, comes first.
TEST_F(GameServices, AMadeUpNameStaysWithItsIdAndAGivenNameComesFirst) {
    const auto nameFor = [&](const std::string& id, const std::string& name) {
        Config::shared().set("playServicesUserId", id);
        Config::shared().set("playServicesUserName", name);
        EXPECT_EQ(signIn(), id);
        return PlayServises::getUserDisplayName();
    };
    Language::shared().set("ru");
    const std::string first = nameFor("5e3a9b7c", "");
    Language::shared().set("de");
    EXPECT_EQ(nameFor("5e3a9b7c", ""), first);
    std::set<std::string> others;
    for (const char* id : {"0a11", "0b22", "0c33", "0d44", "0e55", "0f66"}) {
        others.insert(nameFor(id, ""));
    }
    EXPECT_GE(others.size(), 3u);
    EXPECT_EQ(nameFor("5e3a9b7c", "Ada Lovelace"), "Ada Lovelace");
    EXPECT_EQ(PlayServises::getUserNickname(), "Ada Lovelace");
}

// The made-up name reaches the disk with the sign-in, before anything else is saved, so the next start finds it
// whatever its language; its key does not give the id away. One that an earlier build kept under the id itself
// stays the player's, and the id leaves the save.
TEST_F(GameServices, AMadeUpNameIsSavedAtOnceAndWithoutTheId) {
    const auto readSave = [&] {
        std::ifstream input(getSavePath());
        return std::string(std::istreambuf_iterator<char>(input), {});
    };
    Config::shared().set("playServicesUserName", "");
    Config::shared().set("playServicesUserId", "5e3a9b7c");
    signIn();
    EXPECT_THAT(readSave(), HasSubstr("\"" + PlayServises::getUserDisplayName() + "\""));
    EXPECT_THAT(readSave(), Not(HasSubstr("5e3a9b7c")));

    UserData::shared().write("PlayServises_madeUpNamec0ffee42", "Sooty Brassby");
    UserData::shared().save();
    Config::shared().set("playServicesUserId", "c0ffee42");
    signIn();
    EXPECT_EQ(PlayServises::getUserDisplayName(), "Sooty Brassby");
    EXPECT_THAT(readSave(), HasSubstr("\"Sooty Brassby\""));
    EXPECT_THAT(readSave(), Not(HasSubstr("c0ffee42")));
}

// The launcher could keep no id, so there is none that the server could know the player by next time.
TEST_F(GameServices, AnEmptyIdIsNoSignIn) {
    Config::shared().set("playServicesUserId", "");
    EXPECT_EQ(signIn(), "failed");
    EXPECT_FALSE(PlayServises::isConnected());
    EXPECT_EQ(PlayServises::getUserId(), "");
}

TEST_F(GameServices, LeaderboardsKeepBestScoresAndTheTotalOnceSignedIn) {
    loadSheets();
    write("ini/leaderboards.xml", R"(<r><ids><global id="all"/>
        <levels><l id="rest"/><l index="1" id="one"/><l index="2" id="two"/></levels></ids></r>)");
    Leaderboard& boards = Leaderboard::shared();
    const auto getTotalRecord = [] { return UserData::shared().get_string("PlayServises_Leaderboard_recordall"); };
    boards.fix(1, 80);
    boards.fix(1, 50);
    boards.fix(7, 1000);
    boards.openGLobal();
    EXPECT_EQ(boards.getScoreLevel(1), 80);
    EXPECT_EQ(boards.getScoreLevel(9), 1000);
    EXPECT_EQ(boards.getScoreGlobal(), 1080) << "the record under index 0 is the first level's";
    EXPECT_EQ(getTotalRecord(), "");
    EXPECT_EQ(getShownRecord(), "no record window");

    signIn();
    boards.fix(2, 40);
    boards.openGLobal();
    EXPECT_EQ(getTotalRecord(), "1120");
    EXPECT_EQ(getShownRecord(), "Your record: 1,120");
    boards.openLevel(2);
    EXPECT_EQ(getShownRecord(), "Level 3: 40") << "players count levels from 1";
}

TEST_F(GameServices, OnlyTheLatestLoginHearsAndOnlyOfSuccess) {
    Texts heard;
    facebook::login([&](bool) { heard.push_back("first"); });
    facebook::login([&](bool) { heard.push_back("second"); });
    facebook::facebookLoginSuccessed(false);
    facebook::facebookLoginSuccessed(true);
    pass(0.1f);
    EXPECT_THAT(heard, ElementsAre("second"));
}
