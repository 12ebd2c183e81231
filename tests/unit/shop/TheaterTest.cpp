/*
 * Plays rewarded videos against a theatre screen and checks what it pays and when. The fixture
 * fakes the advertising service's answers, writes a small layout and opens it as a layer. A test
 * then presses buttons by calling the callbacks "show", "claim" or "close", and feeds the end of a
 * video in through the native entry points. The last two tests leave the written layout aside and
 * compare the rewards of the shipped theatres.
 */
#include "shop/AdsTheaterLayer.h"

#include "engine/base/Clock.h"
#include "map/notifications/NotifierNode.h"
#include "platform/AdServices.h"
#include "platform/Firebase.h"
#include "playerdata/ScoreCounter.h"
#include "shop/ShopLayer2.h"
#include "unit/platform/PlatformTest.h"
#include "zb/ui/ImageManager.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Macros.h"

#include <fmt/format.h>

namespace {

// A theatre whose layout shows, by the visibility of two nodes, which ending of the video it heard last.
class Theater : public PlatformTest {
protected:
    Theater() {
        loadSheets();
        AdsPlugin::shared().use(Type::rewardedVideo, Service::appodeal);
        // The default answer is that a video is ready; a test that wants none must change it
        // before it calls "show".
        _answers["AdsPlugin.isVideoAvailabled"] = true;
        writeLayout("<gold>5</gold><pos_gold>100x200</pos_gold><fuel>2</fuel>");
    }

    // Rewards go in as params, attributes of the root as properties. Both named nodes start
    // hidden, so a visible one proves that its event has run.
    void writeLayout(const std::string& params, const std::string& properties = "") {
        write("ini/ads_theater/test.xml", fmt::format(R"(<node {}><paramcollection>{}</paramcollection>
            <node type="node" name="watched" visible="no"/><node type="node" name="refused" visible="no"/>
            <events>
                <event name="advertisement_finish_yes"><setproperty target="watched" property="visible" value="yes"/>
                </event>
                <event name="advertisement_finish_no"><setproperty target="refused" property="visible" value="yes"/>
                </event>
            </events></node>)",
                                                      properties, params));
        // Tests write the same path again after the constructor did, so a document cached from the
        // earlier text would hide the new one.
        xmlLoader::flushDocumentCache();
    }

    // The scene keeps the layer alive, not the returned pointer: after "close" or "claim" it may
    // dangle unless the test holds an IntrusivePtr.
    AdsTheaterLayer* open() {
        const auto theater = AdsTheaterLayer::create("test");
        _scene->pushLayer(theater);
        pass(0.1f);
        return theater.get();
    }

    static bool shows(AdsTheaterLayer& theater, const std::string& name) {
        return theater.getChildByName(name)->isVisible();
    }

    // The time passed at the end lets a result that is delivered late arrive before the test
    // looks.
    void playVideo(bool watched) {
        appodeal::nativeStartVideo();
        appodeal::nativeFinishedVideo(watched);
        pass(1.1f);
    }

    static int money(kScore kind) { return ScoreCounter::shared().getMoney(kind); }
};

// An empty factor counts as 1. The product is truncated, not its parts: 2 x 2.5 pays 5, where 2 x
// 2 would pay 4, and 3 x 0.5 = 1.5 pays 1.
TEST_F(Theater, MultipliesEveryRewardByTheTestValueAndTruncates) {
    const struct {
        std::string factor, gold;
        int paid;
    } cases[] = {{"", "5", 5}, {"3", "5", 15}, {"2", "2.5", 5}, {"3", "0.5", 1}};
    for (const auto& [factor, gold, paid] : cases) {
        firebase::remoteConfigSetValue.pushevent("AdsTheaterGemsReward", factor);
        writeLayout(fmt::format("<gold>{}</gold>", gold));
        const auto theater = AdsTheaterLayer::create("test");
        EXPECT_EQ(theater->getRewards().at(kScore::Gold), paid) << factor << " x " << gold;
        EXPECT_EQ(xmlLoader::macros::get("theater_gold_count"), std::to_string(paid));
    }
}

TEST_F(Theater, AWatchedVideoMakesTheRewardClaimableOnceAndAClaimPaysIt) {
    writeLayout("<gold>5</gold><pos_gold>100x200</pos_gold><fuel>2</fuel>", R"(notification="theater_seen")");
    // The claim takes the theatre out of the scene, and the last line still asks it for its
    // parent, so the test must own it.
    const IntrusivePtr<AdsTheaterLayer> theater(open());
    EXPECT_EQ(theater->getName(), "AdsTheater_test");
    // The counter is shared, so payments are checked as differences from the balances at the
    // start.
    const int gold = money(kScore::Gold);
    const int fuel = money(kScore::Fuel);

    theater->get_callback_by_description("show")(nullptr);
    playVideo(false);
    EXPECT_TRUE(shows(*theater, "refused"));
    EXPECT_FALSE(shows(*theater, "watched"));

    // A refused video leaves the theatre open for another try.
    theater->get_callback_by_description("show")(nullptr);
    playVideo(true);
    EXPECT_TRUE(shows(*theater, "watched"));

    // A video that another screen asks for later is not this theatre's.
    theater->getChildByName("watched")->setVisible(false);
    RewardedVideo other;
    other.show(nullptr, "elsewhere", [](bool) {});
    playVideo(true);
    EXPECT_FALSE(shows(*theater, "watched"));

    // The wait separates the claim from the end of the video, so that the notice time can be told
    // to be the claim's.
    pass(10);
    const int claimedAt = static_cast<int>(engine::wallClockSeconds());
    theater->get_callback_by_description("claim")(nullptr);
    pass(3);
    EXPECT_EQ(money(kScore::Gold), gold + 5);
    EXPECT_EQ(money(kScore::Fuel), fuel + 2);
    EXPECT_EQ(NotifierNode::getNoticeTime("theater_seen"), claimedAt);
    EXPECT_FALSE(theater->getParent());
}

TEST_F(Theater, WithNoVideoTheRewardIsFree) {
    _answers["AdsPlugin.isVideoAvailabled"] = false;
    AdsTheaterLayer* theater = open();
    theater->get_callback_by_description("show")(nullptr);
    // No video has been played here: "show" itself reports the good ending.
    EXPECT_TRUE(shows(*theater, "watched"));
    EXPECT_EQ(NotifierNode::getNoticeTime("theater_seen"), 0);
}

// Passes if nothing crashes. The second after "close" lets the layer go before the video reports,
// so the pointer must not be used from there on.
TEST_F(Theater, AResultAfterTheTheatreHasClosedReachesNobody) {
    AdsTheaterLayer* theater = open();
    theater->get_callback_by_description("show")(nullptr);
    theater->get_callback_by_description("close")(nullptr);
    pass(1);
    playVideo(true);
    SUCCEED();
}

TEST_F(Theater, TheShippedTheatresPayOnlyCurrencies) {
    loadSheets();
    for (const auto& [type, kind] : {std::pair{"fuel", kScore::Fuel}, std::pair{"gold", kScore::Gold}}) {
        const auto theater = AdsTheaterLayer::create(type);
        ASSERT_TRUE(theater);
        // Exactly one reward of the expected kind, above zero, is allowed; a further entry fails
        // the match.
        EXPECT_THAT(theater->getRewards(), testing::ElementsAre(testing::Pair(kind, testing::Gt(0)))) << type;
    }
}

// The map's video button and the shop's free gold are the same offer to a player, so they pay the same.
TEST_F(Theater, TheMapsGoldVideoPaysAsMuchAsTheShops) {
    loadSheets();
    // No amount is written here, so the offer may be changed as long as both places change
    // together.
    const auto theater = AdsTheaterLayer::create("gold");
    ASSERT_TRUE(theater);
    EXPECT_THAT(theater->getRewards(), testing::ElementsAre(testing::Pair(
                                           kScore::Gold, ShopLayer2::Dispatcher::shared().getValue("free_gold"))));
}

} // namespace
