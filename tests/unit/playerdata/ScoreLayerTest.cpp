/*
 * Follows key rewards from a burst of icons through ScoreCounter to the label on the currency bar.
 * A paying burst adds each icon's share to the balance as it lands, while a burst for show only
 * holds back what the bar displays. The fixture notes every key balance that observers hear, so
 * the tests can check both the sums and the number of notices. The last tests cover the countdown
 * text, thin layouts and balances at the ends of int.
 */
#include "playerdata/ScoreLayer.h"

#include "playerdata/UserData.h"
#include "support/GameTest.h"
#include "zb/ui/AudioEngine.h"

#include <algorithm>
#include <climits>

namespace {

using testing::ElementsAre;

class CurrencyBar : public GameTest {
protected:
    CurrencyBar() {
        loadSheets();
        _listener = ScoreCounter::shared().observer(kScore::Key).subscribe([this](int keys) { _keys.push_back(keys); });
    }

    // The shipped bar shows no keys: this one does, in the shipped counter, so that a burst has a label to fly to.
    void writeBarWithKeys() {
        write("ini/scorelayer.xml", R"(<node>
            <paramcollection><pathto_gold>gold/value</pathto_gold><pathto_star>star/value</pathto_star>
                <pathto_key>key/value</pathto_key></paramcollection>
            <node name="gold" template="ini/score/counter.xml" macroses="counter_kind:gold,counter_width:140"
                  pos="righttop:-172x-34"/>
            <node name="star" template="ini/score/counter.xml" macroses="counter_kind:star,counter_width:140"
                  pos="righttop:-320x-34"/>
            <node name="key" template="ini/score/counter.xml" macroses="counter_kind:key,counter_width:140"
                  pos="righttop:-468x-34"/>
        </node>)");
    }

    // The stage keeps the bar, so the returned reference stays good after the local pointer is
    // gone.
    ScoreLayer& showBar() {
        const auto bar = ScoreLayer::create();
        _stage->addChild(bar);
        return *bar;
    }

    // Each landing starts its own effect, so this counts the landings that can still be heard.
    static int tingsPlaying() {
        return static_cast<int>(
            std::ranges::count_if(AudioEngine::shared().getPlayingEffects(),
                                  [](const auto& effect) { return effect.second.ends_with("/coin.mp3"); }));
    }

    // Declared before _listener, and so destroyed after it: the subscription writes into this
    // vector.
    std::vector<int> _keys;
    Subscription _listener;
};

// A reward that reaches the bar is heard there: each icon tings as it lands, not as it sets out.
TEST_F(CurrencyBar, ABurstFliesToTheBarAndPaysItsSharesOnArriving) {
    writeBarWithKeys();
    ScoreLayer& bar = showBar();
    ScoreEntityNode::createBurst(kScore::Key, 10, {100, 100}, 3, true);
    // The first icon lands between 0.89 and 0.91 seconds. Just before that it must be close to the
    // counter, with nothing paid and nothing heard.
    pass(0.89f);
    EXPECT_THAT(_keys, testing::IsEmpty());
    EXPECT_EQ(tingsPlaying(), 0);
    const engine::Vec2 gap =
        _scene->getChildByName("score_icon")->getPosition() - bar.getChildByName("key")->getPosition();
    EXPECT_LT(std::hypot(gap.x, gap.y), 40);

    pass(0.02f);
    EXPECT_EQ(tingsPlaying(), 1) << "the first icon has landed";
    pass(1.5f);
    // Ten keys over three icons split into 4, 3 and 3, which gives the balances 4, 7 and 10.
    EXPECT_THAT(_keys, ElementsAre(4, 7, 10));
    EXPECT_FALSE(_scene->getChildByName("score_icon"));
    EXPECT_EQ(bar.getChildByPath<Text>("key/value")->getString(), "10");
}

// A gain paid at once is seen arriving: the bar drops back to the old balance as the icons set out, and counts up as
// they land; icons whose screen closes before they land give the bar back their shares.
TEST_F(CurrencyBar, IconsForShowHoldTheirSharesBackUntilTheyLand) {
    ScoreCounter::shared().setMoney(kScore::Key, 5, false);
    writeBarWithKeys();
    ScoreLayer& bar = showBar();
    const auto shown = [&bar] { return bar.getChildByPath<Text>("key/value")->getString(); };
    ScoreCounter::shared().addMoney(kScore::Key, 10, true, "");
    ScoreEntityNode::createBurst(kScore::Key, 10, {100, 100}, 3, false);
    pass(0.1f);
    // The balance is already 15, but 10 are in flight, so the bar shows 5.
    EXPECT_EQ(shown(), "5");
    pass(0.85f);
    // The first share of 4 has arrived, which leaves 6 of the 10.
    EXPECT_EQ(ScoreEntityNode::getAmountInFlight(kScore::Key), 6) << "the first icon has landed";
    pass(2);
    EXPECT_EQ(shown(), "15");
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Key), 15) << "icons for show pay nothing";

    auto screen = engine::Node::create();
    _stage->addChild(screen);
    ScoreEntityNode::createBurst(screen, kScore::Key, 7, {}, {}, 2, false);
    pass(0.1f);
    // Seven of the 15 are in flight now, so 8 are shown.
    EXPECT_EQ(shown(), "8");
    screen->removeFromParent();
    // The local pointer would keep the removed screen and its icons alive; dropping it ends them
    // in mid-air.
    screen = nullptr;
    pass(1);
    EXPECT_EQ(ScoreEntityNode::getAmountInFlight(kScore::Key), 0);
    EXPECT_EQ(shown(), "15");
}

TEST_F(CurrencyBar, IconsWhoseScreenClosesPayOnce) {
    // A count of -1 leaves the number of icons to the burst: 10 keys take 8 icons, and 1000 take
    // 31. Asking for 5 icons with 2 keys gives 2, so that no icon goes without a share.
    const struct {
        int amount, count;
        std::size_t icons;
    } cases[] = {{4, -1, 4}, {10, -1, 8}, {1000, -1, 31}, {2, 5, 2}};
    for (const auto& [amount, count, icons] : cases) {
        ScoreCounter::shared().setMoney(kScore::Key, 0, true);
        // Setting the balance to 0 may have been heard as well; only the notices of the burst are
        // to be counted.
        _keys.clear();
        auto screen = engine::Node::create();
        _stage->addChild(screen);
        ScoreEntityNode::createBurst(screen, kScore::Key, amount, {}, {}, count, true);
        // The same burst for show runs alongside and must add nothing to the balance.
        ScoreEntityNode::createBurst(screen, kScore::Key, amount, {}, {}, count, false);
        pass(1);
        screen->removeFromParent();
        // The whole amount is there as soon as the screen is removed, whether an icon had landed
        // or not.
        EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Key), amount);
        screen = nullptr;
        // One notice for each paying icon, counted after the screen is destroyed: neither the
        // removal nor the destruction may pay a share twice.
        EXPECT_EQ(_keys.size(), icons) << amount;
    }
}

TEST_F(CurrencyBar, ShowsTheCountdownAndCopesWithNoLevelsAndNoFuelGroup) {
    write("ini/maps/levels.xml", "<levels/>");
    write("ini/scorelayer.xml", R"(<node>
        <paramcollection><pathto_star_progress>bar</pathto_star_progress></paramcollection>
        <node type="node" name="bar"/>
        <node name="valuegold" template="ini/templates/label.xml"/>
        <node name="valuestar" template="ini/templates/label.xml"/>
        <node name="valuefueltimer" template="ini/templates/label.xml"/>
    </node>)");
    ScoreLayer& bar = showBar();
    // With no levels there are no stars to measure progress against; the scale must be 0, not the
    // result of a division by zero.
    EXPECT_EQ(bar.getChildByName("bar")->getScaleX(), 0);

    // Whole minutes leave the seconds out but keep the space after the "m".
    for (const auto& [seconds, text] : {std::pair{120, "2m "}, {61, "1m 1s"}, {45, "45s"}}) {
        ScoreCounter::shared().setMoney(kScore::FuelTimer, seconds, false);
        pass(0.02f);
        EXPECT_EQ(bar.getChildByPath<Text>("valuefueltimer")->getString(), text);
    }
}

} // namespace

TEST_F(CurrencyBar, SettingABalanceLandsOnItFromAnyOther) {
    const struct {
        // Several of these steps do not fit an int when taken as a difference: from INT_MAX to -5
        // is -2147483652. Setting 7 over 7 changes nothing, but is still expected to be heard.
        int from, to;
    } cases[] = {{INT_MAX, -5}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}, {-1, INT_MAX}, {7, 7}, {0, 12}};
    for (const auto& [from, to] : cases) {
        ScoreCounter::shared().setMoney(kScore::Key, from, false);
        _keys.clear();
        ScoreCounter::shared().setMoney(kScore::Key, to, true);
        EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Key), to) << from << " -> " << to;
        // Exactly one notice, with the final balance and no value in between.
        EXPECT_THAT(_keys, ElementsAre(to)) << from << " -> " << to;
        EXPECT_EQ(UserData::shared().get<int>("scores_8"), to) << from << " -> " << to;
    }
}
