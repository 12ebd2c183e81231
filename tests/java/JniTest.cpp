/*
 * Runs the game's calls to Java, and Java's calls back, against a real virtual machine in the test
 * process. SetUp creates the machine and has the Java class probe.Probe load the game's library;
 * the tests then go through JavaBind and the platform wrappers built on it. Calls that return
 * nothing are checked through the text that takeCalls fetches from the Java side, and callbacks
 * through observers that fire while the test lets game time pass. As a second machine cannot be
 * created, each test needs a process of its own.
 */
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "platform/AdServices.h"
#include "platform/AdsPlugin.h"
#include "platform/Amplitude.h"
#include "platform/Analytics.h"
#include "platform/AnalyticsServices.h"
#include "platform/Facebook.h"
#include "platform/Firebase.h"
#include "platform/JavaBind.h"
#include "platform/Utils.h"
#include "playerdata/UserData.h"
#include "support/GameTest.h"

#include <jni.h>

#include <filesystem>
#include <thread>

using testing::ElementsAre;

// Starts a virtual machine, in which Java loads the library as an application would. A process can have only one.
class Jni : public GameTest {
protected:
    void SetUp() override {
        // The jar and the library are looked for beside the test program itself, so the working
        // directory does not matter.
        const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        std::string classPath = "-Djava.class.path=" + (folder / "java-part.jar").string();
        std::string checks = "-Xcheck:jni";
        // The options hold bare pointers into the two strings, which must therefore outlive
        // JNI_CreateJavaVM. JNI_FALSE below makes an option unknown to the machine an error.
        JavaVMOption options[] = {{classPath.data(), nullptr}, {checks.data(), nullptr}};
        JavaVMInitArgs arguments{JNI_VERSION_1_8, std::size(options), options, JNI_FALSE};
        JavaVM* machine = nullptr;
        JNIEnv* env = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&machine, reinterpret_cast<void**>(&env), &arguments), JNI_OK);

        const jclass probe = env->FindClass("probe/Probe");
        ASSERT_TRUE(probe);
        env->CallStaticVoidMethod(probe, env->GetStaticMethodID(probe, "load", "(Ljava/lang/String;)V"),
                                  env->NewStringUTF((folder / "libtinwall.so").c_str()));
        // A void call returns no status: a library that failed to load shows just as a pending
        // Java exception.
        ASSERT_FALSE(env->ExceptionCheck());
    }

    static std::string takeCalls() { return JavaBind("probe", "Probe", "takeCalls").call<std::string>(); }
};

TEST_F(Jni, EveryKindOfValueCrossesFromAnyThread) {
    // The format has one letter for each argument, in order: bool, int, float, char, string.
    const auto describe = [](const std::string& text) {
        return JavaBind("probe", "Probe", "describe", "%b%d%f%c%s").call<std::string>(true, -7, 1.5f, 'x', text);
    };
    // The last number is the length in Java's UTF-16 units: é takes one and the castle a surrogate
    // pair, which makes 3.
    EXPECT_EQ(describe("é🏰"), "true -7 1.5 x é🏰 3");
    // A byte that is not valid UTF-8 arrives as one replacement character, hence length 1.
    EXPECT_EQ(describe("\xff"), "true -7 1.5 x \uFFFD 1");
    // A JNIEnv belongs to one thread, and this new one did not create the machine, so it must be
    // attached before it can call.
    std::thread([&] { EXPECT_EQ(describe(""), "true -7 1.5 x  0"); }).join();

    EXPECT_EQ(Utils::getUnicalId(), "phone");
    EXPECT_EQ(Utils::getAppVersion(), "");
    EXPECT_TRUE(Utils::isInternetAvailable());
    EXPECT_FALSE(appodeal::isInterstitialAvailable());
    EXPECT_TRUE(chartboost::isInterstitialAvailabled());
    Utils::showAppInStore();
    chartboost::showInterstitial();
    chartboost::showMoreApps();
    EXPECT_EQ(takeCalls(), "store|interstitial|more apps");
}

TEST_F(Jni, WhatIsMissingOrThrowsGivesTheDefault) {
    std::vector<std::string> lines;
    // Each lookup is a developer's note; what throws is always told.
    engine::setLogLevel(engine::LogLevel::Debug);
    const engine::LogSink before = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(JavaBind("no.such", "Class", "get").call<std::string>(), "");
    // JNI looks a method up by its return type too: takeCalls gives a string, so asking for a bool
    // finds nothing.
    EXPECT_FALSE(JavaBind("probe", "Probe", "takeCalls").call<bool>());
    EXPECT_FALSE(JavaBind("probe", "Probe", "fail").call<bool>());
    // The sink writes to a local vector, so it must be replaced before the test returns.
    engine::setLogSink(before);
    engine::setLogLevel(engine::LogLevel::Warning);
    EXPECT_THAT(lines, ElementsAre("JavaBind: find method [ no/such/Class \n\t\t ()Ljava/lang/String; get ] not found",
                                   testing::EndsWith("not found"), testing::EndsWith("exist"),
                                   "Java: fail threw an exception"));
    // An exception left pending by the failed calls would spoil this one.
    EXPECT_EQ(Utils::getUnicalId(), "phone");
}

// As a player who has given his consent.
TEST_F(Jni, EventsReachEveryService) {
    UserData::shared().write(analytics::kConsentKey, true);
    // Sent before Amplitude is started, this event is absent from the calls expected below.
    amplitude::logEvent({{"event", "early"}});
    JavaBind("com.amplitude.api", "Amplitude", "start").call();
    for (const char* service : {"flurry", "firebase", "tenjin", "amplitude"}) {
        AdsPlugin::shared().use(AdsPlugin::Type::statistic, service);
    }
    facebook::logEvent({{"event", "e"}});
    analytics::send({{"event", "e"}});
    EXPECT_EQ(takeCalls(), "facebook event:e|flurry event:e,uid:phone|firebase event:e,uid:phone|tenjin e|"
                           R"(amplitude e {"uid":"phone"})");
}

TEST_F(Jni, CallbacksFromJavaThreadsAreHeardOnTheMainOne) {
    std::vector<std::string> heard;
    // The thread's id is taken here, where the lambda is made, and compared in each callback.
    const auto hear = [&, mainThread = std::this_thread::get_id()](const std::string& what) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        heard.push_back(what);
    };
    AdsPlugin& ads = AdsPlugin::shared();
    const Subscription subscriptions[] = {
        ads.videoStartedObserver.subscribe([&] { hear("started"); }),
        ads.videoFinishedObserver.subscribe([&](bool watched) { hear(toStr(watched)); }),
        firebase::remoteConfigSetValue.subscribe([&](const auto& key, const auto& value) { hear(key + "=" + value); }),
        firebase::remoteConfigFinished.subscribe([&] { hear("finished"); }),
        firebase::remoteConfigFailed.subscribe([&] { hear("failed"); }),
    };
    for (const char* service : {"appodeal", "chartboost"}) {
        ads.reset(AdsPlugin::Type::rewardedVideo, strTo<AdsPlugin::Service>(service));
        ads.showVideo("test");
    }
    appodeal::showInterstitial();
    // The token is read inside the callback, so it must be stored by the time that runs.
    facebook::login([&](bool) { hear(facebook::getToken()); });
    firebase::requestRemoteConfig();
    EXPECT_THAT(heard, testing::IsEmpty());

    pass(1.1f);
    // This is the order of arrival, not of asking: the token, requested after both videos, comes
    // first. The videos then end one watched, one not.
    EXPECT_THAT(heard,
                ElementsAre("token", "castle=🏰", "nothing=", "finished", "failed", "started", "yes", "started", "no"));
    EXPECT_TRUE(engine::director().getOverlay().getChildByName("messagebox"));
    EXPECT_EQ(takeCalls(), "") << "a native method was not found";
}
