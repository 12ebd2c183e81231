/*
 * Checks the JSON wrapper's contract: how values are written, what a read of the wrong kind gives,
 * and how long a node stays usable. A node is a handle into a document that it shares with other
 * handles, so writes through one are seen through another. Failures show as fallback values, empty
 * handles or false, which lets calls be chained without checking each step.
 */
#include "zb/json/RapidJsonNode.h"

#include "support/TemporaryFolder.h"
#include "zb/json/JsonHelper.h"

#include <gtest/gtest.h>

#include <limits>

TEST(RapidJsonNode, WritesCompactText) {
    RapidJsonNode root;
    root.append_node("on").set<bool>(true);
    // A float is widened to a double before it is written, hence the long tail of digits in the
    // expected text.
    root.append_node("part").set<float>(0.1f);
    root.append_node("name").set<std::string>("a\"b");
    root.append_node("big").set<unsigned>(4294967295u);
    root.append_array("list").push_back().append_node("n").set<int>(-3);
    // Appending an array under a name that exists returns that array, so the list ends with two
    // items, the second an empty object.
    root.append_array("list").push_back();
    EXPECT_EQ(root.toString(),
              R"({"on":"yes","part":0.10000000149011612,"name":"a\"b","big":4294967295,"list":[{"n":-3},{}]})");
}

TEST(RapidJsonNode, WrongKindsGiveFallbacks) {
    RapidJsonNode root(R"({"n":5,"neg":-1,"real":1.5,"s":"7","t":true,"y":"yes","nil":null,"a":[1,"x"]})");
    EXPECT_EQ(root.get<float>("n"), 5);
    EXPECT_EQ(root.get<unsigned>("neg"), 4294967295u);
    // Four fallbacks of 0: a real is not cut to 1, the text "7" is not parsed, the name is absent,
    // and an index does not read an object's member, although member 0 holds 5.
    EXPECT_EQ(root.get<int>("real") + root.get<int>("s") + root.get<int>("absent") + root.get<int>(0), 0);
    EXPECT_EQ(root.get<std::string>("n"), "");
    // A JSON true does not count as true, but the text "yes" does, which is the form that
    // set<bool> writes.
    EXPECT_FALSE(root.get<bool>("t"));
    EXPECT_TRUE(root.get<bool>("y"));
    EXPECT_FALSE(root.node("nil"));

    const RapidJsonNode array = root.node("a");
    EXPECT_EQ(array.get<std::string>(1), "x");
    EXPECT_EQ(array.node("name"), array);
    // Unlike get, at() does count an object's members: "a" is number 7 from zero, with the null
    // member included.
    EXPECT_EQ(root.at(7), array);
    EXPECT_FALSE(array.node(2));
    EXPECT_EQ(root.node("n").at(0).toString(), "{}");
    EXPECT_FALSE(root.push_back());
    // Appending to an absent node gives another empty handle, and setting that one reports false.
    EXPECT_FALSE(root.node("absent").append_node("x").set<int>(1));

    EXPECT_TRUE(array.isArray() && root.isObject());
    EXPECT_FALSE(root.isArray() || array.isObject() || root.node("s").isArray() || root.node("absent").isObject());
}

TEST(RapidJsonNode, RealsBeyondAFloatStopAtItsLargest) {
    // Both numbers lie beyond a float's range of about 3.4e38, where a plain conversion from
    // double is undefined in C++.
    const RapidJsonNode root(R"({"big":1e300,"small":-1e300})");
    EXPECT_EQ(root.get<float>("big"), std::numeric_limits<float>::max());
    EXPECT_EQ(root.get<float>("small"), -std::numeric_limits<float>::max());
}

TEST(RapidJsonNode, BadTextLeavesAnEmptyObject) {
    // The million open brackets must fail like other bad text; a parser that recursed for each one
    // could run out of stack.
    for (const std::string& text :
         {std::string(), std::string("null"), std::string("{oops"), std::string(1000000, '[')}) {
        EXPECT_EQ(RapidJsonNode(text).toString(), "{}");
        EXPECT_TRUE(JsonHelper::strToJson(text).empty());
    }
    EXPECT_FALSE(RapidJsonNode(" null"));
}

TEST(RapidJsonNode, HandlesOutliveTheirCreatorAndSurviveGrowth) {
    // The root is a temporary that dies with this statement, so the list has to keep the document
    // alive.
    RapidJsonNode list = RapidJsonNode().append_array("list");
    RapidJsonNode first = list.push_back();
    // Enough items to make the array grow while "first" still refers to its item 0.
    for (int i = 0; i < 100; ++i) {
        list.push_back();
    }
    first.set<int>(42);
    EXPECT_EQ(list.get<int>(0), 42);
}

TEST(RapidJsonNode, FilesReportFailure) {
    const TemporaryFolder folder;
    RapidJsonNode node;
    EXPECT_TRUE(RapidJsonNode("[1]").saveFile(folder.getPath() + "/a.json"));
    EXPECT_TRUE(node.loadFile(folder.getPath() + "/a.json"));
    EXPECT_FALSE(node.loadFile(folder.getPath() + "/absent.json"));
    EXPECT_FALSE(node.loadFile(folder.write("bad.json", "{")));
    EXPECT_FALSE(node.saveFile(folder.getPath() + "/absent/a.json"));
    // The failed loads above must leave the earlier content in place.
    EXPECT_EQ(node.toString(), "[1]");
}
