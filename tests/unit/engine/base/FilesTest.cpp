/*
 * Checks how files are found along the search paths and how property lists are read. Each test
 * fills a temporary folder and makes it the resource root, a setting shared by the whole process,
 * so relative names lead there.
 */
#include "engine/base/Files.h"

#include "engine/base/Diagnostics.h"
#include "engine/base/Plist.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Files, SearchesInOrderAndReportsOnlyRealReads) {
    const TemporaryFolder root;
    root.write("a.txt", "root");
    root.write("b.txt", "root");
    root.write("late/a.txt", "late");
    root.write("early/a.txt", "early");
    std::vector<std::string> reported;
    setDiagnosticsHook([&](Missing, std::string_view name) { reported.emplace_back(name); });

    files().setResourceRoot(root.getPath());
    files().setSearchPaths({"late"});
    EXPECT_EQ(files().read("a.txt"), "late");
    // The flag puts the new path in front of the others; without it, "late" would still win.
    files().addSearchPath("early/", true);
    EXPECT_EQ(files().read("a.txt"), "early");
    EXPECT_EQ(files().read(files().getFullPath("b.txt")), "root");

    // A folder is not a file, even though the name is there.
    EXPECT_FALSE(files().exists("early"));
    // An optional read fails silently, while a plain read of a missing file is reported.
    EXPECT_FALSE(files().tryRead("optional.txt"));
    EXPECT_FALSE(files().read("needed.txt"));
    EXPECT_EQ(reported, std::vector<std::string>{"needed.txt"});
    setDiagnosticsHook({});
}

TEST(Plist, ReadsNestedValuesAsTextAndRefusesBrokenFiles) {
    const TemporaryFolder root;
    root.write("good.plist", "<plist><dict><key>gap</key><string> </string><key>inner</key><dict>"
                             "<key>n</key><integer>3</integer><key>on</key><true/></dict></dict></plist>");
    root.write("torn.plist", "<plist><dict><key>a</key><str");
    files().setResourceRoot(root.getPath());

    const auto plist = readPlist("good.plist");
    ASSERT_TRUE(plist);
    EXPECT_EQ((*plist)["gap"].text, " ");
    EXPECT_EQ((*plist)["inner"]["n"].asInt(), 3);
    EXPECT_TRUE((*plist)["inner"]["on"].asBool());
    // A missing key gives an empty value that can be indexed further, so lookups can be chained
    // without checks.
    EXPECT_EQ((*plist)["absent"]["deeper"].text, "");
    EXPECT_FALSE(readPlist("torn.plist"));
}
