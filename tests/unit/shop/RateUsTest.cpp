/*
 * Drives the rating dialog through its button callbacks and checks what it leaves in UserData, on
 * the scene and on the wire. A star is chosen first, then "send" either opens the store page for
 * five stars or a message page for a low rating. A second "send" there posts the typed text
 * through the engine's HTTP client to a local server. UserData and Config are shared singletons,
 * so a test writes the values it depends on before it opens the dialog.
 */
#include "shop/RateUsLayer.h"

#include "engine/net/Http.h"
#include "engine/widgets/MenuItem.h"
#include "playerdata/UserData.h"
#include "support/GameTest.h"
#include "support/LoopbackServer.h"
#include "zb/Config.h"

#include <chrono>
#include <mutex>
#include <thread>

using testing::HasSubstr;

namespace {

class RateUs : public GameTest {
protected:
    // The game name set here comes back inside the encoded message as "ANDROID (Demo)".
    RateUs() {
        loadSheets();
        Config::shared().set("gameName", "Demo");
    }

    // The local pointer ends with this method, so the returned one stays good only while the scene
    // holds the dialog. A test that looks at a dialog after it closes takes an IntrusivePtr of its
    // own.
    RateUsLayer* open() {
        const auto dialog = RateUsLayer::create();
        _scene->pushLayer(dialog);
        pass(0.5f);
        return dialog.get();
    }

    // Calls the button's callback directly, so a disabled button is not stopped here and the
    // callback itself has to cope.
    static void tap(RateUsLayer& dialog, const std::string& description) {
        dialog.get_callback_by_description(description)(nullptr);
    }
    static bool isRated() { return UserData::shared().get<bool>("userRateUs", false); }
};

// A dialog closed unrated was "not now": it asks again once three more levels are passed, not at the next start.
TEST_F(RateUs, AsksAfterFiveLevelsAtMostThreeTimesEveryThreeLevelsAndNeverOnceRated) {
    // Marks a row in which the level of the last showing is missing from UserData, which is not
    // the same as a stored number.
    constexpr int kNeverShown = -1;
    const struct {
        int passed, shown;
        bool rated;
        int shownAt;
        bool asks;
    } cases[] = {
        {5, 2, false, kNeverShown, true}, {5, 3, false, kNeverShown, false}, {4, 0, false, kNeverShown, false},
        {9, 0, true, kNeverShown, false}, {5, 1, false, 5, false},           {7, 1, false, 5, false},
        {8, 1, false, 5, true},           {8, 3, false, 5, false},
    };
    for (const auto& [passed, shown, rated, shownAt, asks] : cases) {
        UserData::shared().write("level_passed", passed);
        UserData::shared().write("shownCountRateUs", shown);
        UserData::shared().write("userRateUs", rated);
        // Clears what the row before may have stored, so that each row stands alone whatever the
        // order.
        UserData::shared().erase("levelsPassedAtRateUs");
        if (shownAt != kNeverShown) {
            UserData::shared().write("levelsPassedAtRateUs", shownAt);
        }
        // With the last showing at level 5, level 7 is only two further and stays quiet, while
        // level 8 makes three and asks. The last row is far enough on too, but three showings are
        // already used up.
        EXPECT_EQ(RateUsLayer::isCorrectGameSituationForCreation(), asks)
            << passed << " " << shown << " " << rated << " " << shownAt;
    }
    UserData::shared().write("level_passed", 6);
    UserData::shared().write("shownCountRateUs", 0);
    UserData::shared().erase("levelsPassedAtRateUs");
    open();
    EXPECT_EQ(UserData::shared().get<int>("levelsPassedAtRateUs", 0), 6) << "the dialog notes when it was shown";
}

TEST_F(RateUs, TheMessageIsEncodedByteByByte) {
    // Letters and - . _ ~ pass unchanged. Other bytes become a percent sign and two lowercase hex
    // digits, so ü, two bytes in UTF-8, gives %c3%bc.
    EXPECT_EQ(RateUsLayer::UrlRequestMaker::urlencode("a-b.c_d~e f\tü!"), "a-b.c_d~e%20f%09%c3%bc%21");
    EXPECT_EQ(RateUsLayer::UrlRequestMaker::makeValidUserMessage(2, "slow"),
              "Platform: ANDROID (Demo)\tRating: 2\tMessage: slow");
    EXPECT_EQ(RateUsLayer::UrlRequestMaker::getCollectedFullUrl(2, "slow"), "") << "no endpoint is set";
}

TEST_F(RateUs, TypingStopsAtTheLimitBetweenCharacters) {
    RateUsLayer* dialog = open();
    engine::TextFieldLabel& field = *dialog->getTextInput();
    field.setString(std::string(248, 'a'));
    RateUsLayer::TextLimit limit;
    // The limit counts bytes: 248 and one ü of two bytes make 250. The second ü would reach 252
    // and is dropped whole, not cut in half.
    limit.onTextFieldInsertText(field, "üü");
    EXPECT_EQ(field.getString(), std::string(248, 'a') + "ü");
    limit.onTextFieldInsertText(field, "bbbbbbbbbbbb");
    EXPECT_EQ(field.getString().size(), 250u);
}

// With no star chosen there is no rating to send: the button waits for a star, and does nothing if a layout leaves it
// open.
TEST_F(RateUs, SendWaitsForAStar) {
    RateUsLayer* dialog = open();
    auto* send = dialog->getPart<engine::MenuItem>("window/menu/send");
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isEnabled());
    tap(*dialog, "send");
    EXPECT_FALSE(dialog->getTextInput()->isVisible()) << "no page for a rating not given";
    EXPECT_TRUE(dialog->getPart("window/likegame")->isVisible());
    tap(*dialog, "star:1");
    EXPECT_TRUE(send->isEnabled());
    tap(*dialog, "send");
    EXPECT_TRUE(dialog->getTextInput()->isVisible());
    EXPECT_FALSE(isRated());
}

TEST_F(RateUs, FiveStarsOpenTheStorePageAndSendNothing) {
    // Held here because the dialog leaves the scene during the test and is still asked for its
    // parent afterwards.
    const IntrusivePtr<RateUsLayer> dialog(open());
    tap(*dialog, "star:5");
    EXPECT_EQ(dialog->getStarCount(), 5);
    tap(*dialog, "send");
    EXPECT_TRUE(isRated());
    pass(1);
    EXPECT_FALSE(dialog->getParent());
    EXPECT_EQ(engine::http().getPendingCount(), 0u);
}

TEST_F(RateUs, TwoStarsAndAMessagePostOneRequest) {
    // Guards the list that the server's handler fills and the test reads at the end.
    std::mutex mutex;
    std::vector<std::string> requests;
    LoopbackServer server([&](const std::string& request) {
        const std::lock_guard lock(mutex);
        requests.push_back(request);
        return LoopbackServer::reply(200, "{}");
    });
    Config::shared().set("rate_us_endpoint", server.getUrl("/post"));
    Config::shared().set("rate_us_token", "abcd-1");
    Config::shared().set("rate_us_channel", "feedback");

    RateUsLayer* dialog = open();
    tap(*dialog, "star:2");
    tap(*dialog, "send");
    EXPECT_FALSE(isRated()) << "the first send opens the page";
    tap(*dialog, "send");
    EXPECT_FALSE(isRated()) << "nothing typed";
    dialog->getTextInput()->setString("too slow");
    EXPECT_NE(dialog->getTextInput()->getTextColor(), engine::Color4B()) << "white does not show on the pale panel";
    tap(*dialog, "send");
    EXPECT_TRUE(isRated());
    // The short sleep gives the network real time, and pass moves the game on, until no request is
    // pending.
    while (engine::http().getPendingCount() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        pass(0.02f);
    }
    engine::http().close();
    const std::lock_guard lock(mutex);
    ASSERT_EQ(requests.size(), 1u);
    // The closing " HTTP" pins the end of the query, so that no further parameter can slip in
    // after pretty=1.
    EXPECT_THAT(requests[0], HasSubstr("POST /post?token=abcd-1&channel=feedback&text=Platform%3a%20ANDROID%20%28Demo"
                                       "%29%09Rating%3a%202%09Message%3a%20too%20slow&as_user=false&username=ANDROID"
                                       "&pretty=1 HTTP"));
}

} // namespace
