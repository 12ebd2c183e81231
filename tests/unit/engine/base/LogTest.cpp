/*
 * Checks which messages reach the log sink at each level, and which level names can be read from
 * text. The sink and the level are shared by the process, so the first test puts both back.
 */
#include "engine/base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing::ElementsAre;

TEST(Log, TellsNotesOnlyAtTheDebugLevelAndWhatWentWrongAlways) {
    std::vector<std::string> lines;
    const LogSink before = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    ASSERT_EQ(getLogLevel(), LogLevel::Warning) << "by default";
    log("cannot read {}", "a.xml");
    // Dropped at the warning level; the same call gets through once the level is lowered.
    logDebug("called {}", "isVideoAvailabled");
    logDebugLine("a note");
    setLogLevel(LogLevel::Debug);
    logDebug("called {}", "getDeviceId");
    log("cannot write {}", "b.xml");
    setLogLevel(LogLevel::Warning);
    logDebug("called {}", "logEvent");
    // The sink refers to the local list and must not outlive it.
    setLogSink(before);
    EXPECT_THAT(lines, ElementsAre("cannot read a.xml", "called getDeviceId", "cannot write b.xml"));
}

TEST(Log, ReadsTheLevelsThatALauncherTakes) {
    const struct {
        const char* text;
        bool isRead;
        LogLevel level;
    } cases[] = {{"debug", true, LogLevel::Debug},
                 {"warning", true, LogLevel::Warning},
                 {"Debug", false, LogLevel::Debug},
                 {"", false, LogLevel::Debug}};
    for (const auto& [text, isRead, level] : cases) {
        // Names are matched by exact case, and the rejected ones leave this starting value as it
        // is.
        LogLevel read = LogLevel::Debug;
        EXPECT_EQ(readLogLevel(text, read), isRead) << text;
        EXPECT_EQ(read, level) << text;
    }
}
