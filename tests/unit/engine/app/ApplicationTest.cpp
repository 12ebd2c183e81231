/*
 * Covers an application's life cycle, the pacing of frames, and what the device tells of its
 * language and does with web addresses. The life cycle is recorded as a string of calls, and the
 * pacer runs on an invented clock, so ten seconds pass without waiting. The device tests work by
 * changing environment variables, which belong to the whole process and reach later tests unless
 * put back.
 */
#include "engine/app/Application.h"

#include "engine/app/Device.h"
#include "engine/app/FramePacer.h"
#include "engine/scene/Director.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <thread>

using namespace engine;
using namespace std::chrono_literals;

TEST(Application, HearsOfEachChangeOnceAndLeavesThroughTheBackground) {
    struct Recorder final : Application {
        bool onLaunch() override {
            const auto scene = Scene::create();
            scene->setOnExitCallback([this] { story += "exit "; });
            // The scene asks to quit by itself, as run would not return otherwise.
            scene->scheduleOnce("quit", 0.03f, [](float) { director().quit(); });
            director().runScene(scene);
            return true;
        }
        void onBackground() override { story += "background "; }
        void onForeground() override { story += "foreground "; }
        void onShutDown() override { story += "end"; }

        std::string story;
    } application;

    ASSERT_TRUE(application.launch());
    EXPECT_NE(director().getRunningScene(), nullptr);
    // The application starts in the foreground, so this call changes nothing, and neither does the
    // second move to the background or the second shutdown. The story shows that leaving run sends
    // one more background before the scene exits.
    application.enterForeground();
    application.enterBackground();
    application.enterBackground();
    application.enterForeground();
    application.run();
    application.shutDown();
    application.shutDown();
    EXPECT_EQ(application.story, "background foreground background exit end");
}

TEST(FramePacer, KeepsGameTimeWithRealTimeOnAnyMonitor) {
    using Clock = FramePacer::Clock;
    // The pacer aims at 60 frames a second whatever the monitor does. With 20 ms of work on a 60
    // Hz monitor each frame misses one refresh and waits for the second, which leaves 30.
    const struct {
        int monitorHertz;
        Clock::duration work;
        int framesPerSecond;
    } cases[] = {{60, 2ms, 60}, {75, 2ms, 60}, {144, 2ms, 60}, {240, 10ms, 60}, {60, 20ms, 30}};

    for (const auto& [monitorHertz, work, framesPerSecond] : cases) {
        const Clock::duration refresh = Clock::duration(1s) / monitorHertz;
        Clock::duration now{};
        FramePacer pacer(Clock::time_point{});
        int frames = 0;
        double gameSeconds = 0;
        for (; now < 10s; ++frames) {
            const FramePacer::Frame frame = pacer.next(Clock::time_point(now));
            gameSeconds += frame.seconds;
            const Clock::duration drawn = frame.start.time_since_epoch() + work;
            // A finished frame appears at the next refresh. The division drops the fraction: 20 ms
            // at 16.7 ms per refresh gives 1, and adding 1 puts the frame on screen at 33.3 ms.
            now = (drawn / refresh + 1) * refresh;
        }
        EXPECT_NEAR(frames / 10.0, framesPerSecond, 0.5) << monitorHertz;
        EXPECT_NEAR(gameSeconds, 10, 0.1) << monitorHertz;
        EXPECT_LT(pacer.next(Clock::time_point(now + 5s)).seconds, 0.2f) << "a stall is not made up for";
    }
}

// The language of texts is LC_ALL's, else LC_MESSAGES', else LANG's; a locale that names none is English.
TEST(Device, NamesTheLanguageOfTextsByTwoLetters) {
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
    } cases[] = {
        {nullptr, nullptr, "de_AT.UTF-8", "de"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {"ru_RU.UTF-8", nullptr, "en_GB.UTF-8", "ru"},
        {"de_DE.UTF-8", nullptr, nullptr, "de"},
        {nullptr, "de_DE.UTF-8", "en_GB.UTF-8", "de"},
        {"", "", "ru_RU", "ru"},
    };
    // Cleared so that a value from the surrounding desktop cannot affect the result.
    unsetenv("LANGUAGE");
    const auto put = [](const char* variable, const char* value) {
        // An unset variable and an empty one are different states; the last case shows that empty
        // ones are passed over as well.
        value ? setenv(variable, value, 1) : unsetenv(variable);
    };
    for (const auto& [all, messages, lang, language] : cases) {
        put("LC_ALL", all);
        put("LC_MESSAGES", messages);
        put("LANG", lang);
        EXPECT_EQ(getDeviceLanguage(), language)
            << (all ? all : "-") << " " << (messages ? messages : "-") << " " << (lang ? lang : "-");
    }
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
}

TEST(Device, HandsOnlyWebAddressesToTheDesktopAndThroughNoShell) {
    const TemporaryFolder folder;
    const std::string searchPath = getenv("PATH");
    // With the search path cut down to an empty folder, no opener can be found.
    setenv("PATH", folder.getPath().c_str(), 1);
    const std::string url = "https://example.org/?a=$(exit) b;'c'";
    EXPECT_FALSE(openUrl(url)) << "there is nothing to open it with";

    const std::string opener = folder.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >\"$0.got\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    for (const char* refused : {"", "--help", "/bin/sh", "file:///bin/sh"}) {
        EXPECT_FALSE(openUrl(refused)) << refused;
    }

    ASSERT_TRUE(openUrl(url));
    std::string got;
    // The opener runs as a process of its own and may finish after openUrl returns, so the result
    // is polled for.
    while (!std::getline(std::ifstream(opener + ".got"), got)) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(got, url);
    setenv("PATH", searchPath.c_str(), 1);
}
