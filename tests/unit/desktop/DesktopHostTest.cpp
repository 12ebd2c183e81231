/*
 * Checks what the desktop program does for services a phone would supply: ids and keys kept on
 * disk, a social login, a remote configuration and a rewarded video. Installation keeps its data
 * in a file under the writable path, so making another object stands for a restart and changing
 * the path stands for another computer. The login, the configuration and the video answer through
 * callbacks in later frames, so the tests step the director or pass time before they look at the
 * results.
 */
#include "desktop/DesktopHost.h"

#include "engine/base/Files.h"
#include "engine/scene/Director.h"
#include "platform/AdsPlugin.h"
#include "platform/Facebook.h"
#include "platform/Firebase.h"
#include "platform/RewardedVideo.h"
#include "platform/Utils.h"
#include "support/GameTest.h"
#include "zb/Config.h"
#include "zb/NodeUtils.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using Desktop = GameTest;

TEST_F(Desktop, IdsAndTheSocialTokenOutlastARestartAndDifferBetweenInstallations) {
    EXPECT_EQ(facebook::getToken(), "");
    bool isLoggedIn = false;
    // The answer comes through the callback and not from the call, so time has to pass before the
    // token is read.
    facebook::login([&](bool) { isLoggedIn = true; });
    pass(0.1f);
    EXPECT_TRUE(isLoggedIn);
    EXPECT_NE(facebook::getToken(), "");

    // A new object has only the file to go by, so equal ids show that they were kept and not drawn
    // again.
    const Installation restarted;
    EXPECT_EQ(restarted.getDeviceId(), Utils::getUnicalId());
    EXPECT_EQ(restarted.getSignInId(), Config::shared().get("playServicesUserId"));
    EXPECT_EQ(restarted.getSocialToken(), facebook::getToken());
    // The file holds the ids and the social token, so its permissions must be exactly reading and
    // writing for the owner, with none for the group or others.
    EXPECT_EQ(fs::status(engine::files().getWritablePath() + "installation.xml").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    const TemporaryFolder elsewhere;
    // An empty folder has no file to read, so this object must draw ids of its own.
    engine::files().setWritablePath(elsewhere.getPath());
    const Installation other;
    EXPECT_NE(other.getDeviceId(), restarted.getDeviceId());
    EXPECT_NE(other.getSignInId(), restarted.getSignInId());
}

TEST_F(Desktop, ServerKeysOutlastARestartAndNoCopyOfTheFileLosesAnothersKey) {
    // Both copies are open at once, as when two programs share one folder, and neither sees in
    // memory what the other keeps later.
    Installation first;
    Installation second;
    first.keepServerKey("http://a duel x", "k1");
    second.keepServerKey("http://a tournament 5", "k2");
    // The first copy writes again, with what it read before the second kept its key.
    first.logInToSocialNetwork();

    const Installation restarted;
    EXPECT_EQ(restarted.getServerKey("http://a duel x"), "k1");
    EXPECT_EQ(restarted.getServerKey("http://a tournament 5"), "k2");
    // The key belongs to the whole text it was kept under: the same duel on another server has
    // none, and asking for it gives an empty string.
    EXPECT_EQ(restarted.getServerKey("http://b duel x"), "");
    EXPECT_EQ(restarted.getSignInId(), first.getSignInId());
    EXPECT_EQ(restarted.getSocialToken(), first.getSocialToken());
}

// An id that the next start would draw anew would make the player a stranger to the game server on every start.
TEST_F(Desktop, WhereNoFileCanBeKeptThereIsNoSignInIdNorSocialToken) {
    const TemporaryFolder elsewhere;
    // Not even root can make a folder inside a file.
    engine::files().setWritablePath(elsewhere.write("file", "") + "/player");
    // Two starts in turn, since the first must leave nothing that changes the answers of the
    // second. A device id is still given, but the login is refused.
    for (const int start : {1, 2}) {
        Installation installation;
        EXPECT_NE(installation.getDeviceId(), "") << "start " << start;
        EXPECT_EQ(installation.getSignInId(), "") << "start " << start;
        EXPECT_FALSE(installation.logInToSocialNetwork()) << "start " << start;
        EXPECT_EQ(installation.getSocialToken(), "") << "start " << start;
    }
}

TEST_F(Desktop, TheRemoteConfigurationIsAnsweredInTheNextFrame) {
    std::string heard;
    const Subscription subscriptions[] = {
        firebase::remoteConfigSetValue.subscribe(
            [&](const std::string& key, const std::string& value) { heard += key + "=" + value + " "; }),
        firebase::remoteConfigFinished.subscribe([&] { heard += "finished"; }),
        firebase::remoteConfigFailed.subscribe([&] { heard += "failed"; }),
    };
    // The order matters: the first case needs the folder without a file, and each later one
    // overwrites the file before it. An entry with no value is heard as an empty one. In the
    // broken file the first entry is whole, yet no value is passed on and only the failure is
    // heard.
    const std::pair<const char*, const char*> cases[] = {
        {nullptr, "finished"},
        {"<remote><entry key='Fuel' value='no'/><entry key='b'/></remote>", "Fuel=no b= finished"},
        {"<remote><entry key='Fuel' value='no'/><entry", "failed"},
    };
    for (const auto& [file, answer] : cases) {
        if (file) {
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete before it is requested.
            std::ofstream(engine::files().getWritablePath() + "remote_config.xml") << file;
        }
        firebase::requestRemoteConfig();
        // Nothing may be heard during the request itself; a single step of the director brings the
        // whole answer.
        EXPECT_EQ(heard, "");
        engine::director().step();
        // Takes what was heard and empties it, so the next case starts afresh.
        EXPECT_EQ(std::exchange(heard, ""), answer);
    }
}

TEST_F(Desktop, TheIntermissionOutlastsItsScene) {
    loadSheets();
    std::vector<bool> results;
    AdsPlugin& ads = AdsPlugin::shared();
    const Subscription finished =
        ads.videoFinishedObserver.subscribe([&](bool watched) { results.push_back(watched); });
    ads.use(AdsPlugin::Type::rewardedVideo, AdsPlugin::Service::chartboost);
    ads.showVideo("test");
    pass(1);
    // The intermission hangs in the director's overlay and not in the scene, so replacing the
    // scene while it runs must neither stop it nor lose its result.
    engine::director().replaceScene(engine::Scene::create());
    pass(5);
    // Exactly one result, and a true one; the overlay is then empty again.
    EXPECT_THAT(results, testing::ElementsAre(true));
    EXPECT_EQ(engine::director().getOverlay().getChildrenCount(), 0u);
}

// The reward is named as the screen wrote it: marks in it are not taken for string keys, then or on a change of
// language.
TEST_F(Desktop, TheIntermissionNamesTheRewardAsItWasWritten) {
    loadSheets();
    AdsPlugin::shared().use(AdsPlugin::Type::rewardedVideo, AdsPlugin::Service::chartboost);
    RewardedVideo video;
    video.offer("#scout_done# 2 gears");
    video.show(nullptr, "test", [](bool) {});
    pass(0.5f);
    ASSERT_EQ(engine::director().getOverlay().getChildrenCount(), 1u);
    auto* hint = getNodeByPath<Text>(engine::director().getOverlay().getChildren().front().get(), "window/hint");
    ASSERT_TRUE(hint);
    const std::string sentence = "Your reward: #scout_done# 2 gears. Stay to the end to get it.";
    EXPECT_EQ(hint->getString(), sentence);
    // A change of language is a second chance for the marks to be looked up as a key, so the
    // sentence is compared again after it.
    Language::shared().set("de");
    EXPECT_EQ(hint->getString(), sentence);
    // The language is shared, so it is set back before the test ends.
    Language::shared().set("en");
    pass(5);
}
