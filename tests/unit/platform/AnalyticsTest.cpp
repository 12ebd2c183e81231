/*
 * Checks which analytics services receive an event and in what form. Events sent through the
 * analytics functions pass the setting, the whitelist and the routing, while the direct logEvent
 * calls test the rules of each service: consent, developer mode and the conversion of numbers. The
 * last test moves the wall clock to check the day marks kept in the save.
 */
#include "platform/Analytics.h"

#include "devtools/CheatNode.h"
#include "engine/base/Clock.h"
#include "platform/Amplitude.h"
#include "platform/AnalyticsServices.h"
#include "platform/Facebook.h"
#include "platform/Firebase.h"
#include "platform/MetricaEvents.h"
#include "playerdata/UserData.h"
#include "unit/platform/PlatformTest.h"
#include "zb/Config.h"

using testing::ElementsAre;
using testing::IsEmpty;
using Analytics = PlatformTest;

TEST_F(Analytics, EventsPassTheWhitelistWithTheDevicesUid) {
    // Flurry has two entries, and both count: it gets gems_spent but not "other". Firebase's entry
    // names no event, so it gets neither. Tenjin and Amplitude have no entry and get both.
    Config::shared().set("statisticEventsWhitelist", "flurry:use_card;firebase:;flurry:gems_spent;");
    for (const char* name : {"flurry", "firebase", "tenjin", "facebook", "Flurry", "amplitude"}) {
        AdsPlugin::shared().use(Type::statistic, name);
    }

    // Flurry's parameters are joined by commas, so the comma inside the place is replaced by the
    // character \1. Amplitude's JSON keeps it.
    analytics::monetisation::gems_spent("a,b", 5, -1);
    EXPECT_THAT(takeCalls(),
                ElementsAre("Flurry.logEvent balance_before:-1,count:5,event:gems_spent,place:a\1b,uid:ab12",
                            "TinwallActivity.logEventTenjin gems_spent",
                            R"(Amplitude gems_spent {"balance_before":-1.0,"count":5.0,"place":"a,b","uid":"ab12"})"));

    // A uid handed in by the caller is overwritten with the device's own.
    analytics::send({{"event", "other"}, {"uid", "forged"}});
    EXPECT_THAT(takeCalls(), ElementsAre("TinwallActivity.logEventTenjin other", R"(Amplitude other {"uid":"ab12"})"));
}

TEST_F(Analytics, NothingIsSentBeforeConsent) {
    const auto logToAll = [] {
        flurry::logEvent({{"event", "e"}});
        amplitude::logEvent({{"event", "FirstStart"}});
        firebase::logEvent({{"event", "e"}});
        facebook::logEvent({{"event", "e"}});
        tenjin::logEvent("e");
    };
    UserData::shared().write(analytics::kConsentKey, false);
    logToAll();
    EXPECT_THAT(takeCalls(), IsEmpty());

    UserData::shared().write(analytics::kConsentKey, true);
    logToAll();
    EXPECT_EQ(takeCalls().size(), 5u);
}

TEST_F(Analytics, TheFirstEventSettlesWhetherAnyAreRouted) {
    AdsPlugin::shared().use(Type::statistic, Service::firebase);
    // "no" has to come first: the first event fixes the choice, so the later "yes" changes
    // nothing.
    for (const char* isOn : {"no", "yes"}) {
        Config::shared().set("useStatistic", isOn);
        analytics::metagame::interested("x");
    }
    EXPECT_THAT(takeCalls(), IsEmpty());
}

TEST_F(Analytics, DeveloperModeSilencesFlurryAndFacebookOnly) {
    const auto logToAll = [] {
        flurry::logEvent({{"event", "e"}});
        facebook::logEvent({{"event", "e"}});
        tenjin::logEvent("e");
    };
    logToAll();
    EXPECT_EQ(takeCalls().size(), 3u);
    CheatNode::_activationPhase = 4;
    logToAll();
    EXPECT_THAT(takeCalls(), ElementsAre("TinwallActivity.logEventTenjin e"));
}

TEST_F(Analytics, AmplitudeGetsNumbersOnlyForTextsThatAreWhollyOne) {
    // Leading space is accepted and trailing space is not. An empty text counts as 0. Numbers pass
    // through a float, hence the digits of 0.1, and 1e99, too large for one, stays a text.
    const std::pair<const char*, std::string> cases[] = {
        {"2e3", "2000.0"}, {" 7", "7.0"},      {"", "0.0"},          {"0.1", "0.10000000149011612"},
        {"7 ", "\"7 \""},  {"nan", "\"nan\""}, {"1e99", "\"1e99\""}, {"a\"b", R"("a\"b")"},
    };
    for (const auto& [text, json] : cases) {
        amplitude::logEvent({{"event", "e"}, {"v", text}});
        EXPECT_THAT(takeCalls(), ElementsAre("Amplitude e {\"v\":" + json + "}"));
    }
}

TEST_F(Analytics, DayMarksCountFromTheFirstCheck) {
    // The shifts add up to 0, 3, 7.9, 8.1 and 14.1 days since the first check. The mark becomes 7
    // at 7.9, stays there at 8.1 and becomes 14 at 14.1.
    const std::pair<double, const char*> steps[] = {{0, ""}, {3, ""}, {4.9, "7"}, {0.2, "7"}, {6, "14"}};
    for (const auto& [daysLater, mark] : steps) {
        engine::shiftWallClock(daysLater * 24 * 60 * 60);
        MetricaEvents::instance().checkonDaysPassed();
        EXPECT_EQ(UserData::shared().get_string("METRICA_EVENT_LAST_SEND_AFTER_DAYS"), mark);
    }
}
