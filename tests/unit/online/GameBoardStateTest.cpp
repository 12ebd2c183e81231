/*
 * Checks how a snapshot turns into JSON text and back, and how it is numbered. write and parse are
 * tested as a pair for exact round trips, then parse alone against malformed input, where it drops
 * what it cannot use instead of failing. The numbers come from one counter shared by all
 * snapshots, so the test that relies on them resets it first.
 */
#include "online/GameBoardState.h"

#include "zb/json/RapidJsonNode.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

GameBoardState makeFullState() {
    GameBoardState state;
    // The fractions are hard on the text form: 0.1, 0.333333 and 99.9 have no exact binary value.
    state.creeps.push_back({.name = "creep_scrap_1",
                            .id = 7,
                            .health = 0.1f,
                            .rate = 1.25f,
                            .rst = 2,
                            .routeindex = 1,
                            .routesegment = 4,
                            .routesegmentpersent = 0.333333f});
    state.towers.push_back({.name = "tower_gunman", .pos = {120.5f, -3.25f}, .id = 3, .level = 2});
    state.heroes.push_back({.id = 9,
                            .name = "hero_bear",
                            .pos = {1.f / 3, 2},
                            .state = 1,
                            .health = 99.9f,
                            .level = 3,
                            .skills = {3, 5, 7}});
    state.bonusitems.push_back({.name = "bomb", .pos = {10, 20}});
    state.activeskills.push_back({.name = "freeze", .pos = {30, 40}});
    // Too large for a signed 32-bit integer, so reading it as one would not give it back.
    state.id = 4'000'000'000u;
    state.health = 12;
    state.gears = -40;
    state.score = -5;
    state.sessionid = 2;
    state.state = 1;
    return state;
}

} // namespace

TEST(GameBoardState, ANewSnapshotIsSixNumbersAndFiveEmptyLists) {
    std::string text;
    GameBoardState().write(text);
    // The whole text is compared, so key order counts too. The session is -1 here, unlike the 0
    // that parsing an unreadable text gives.
    EXPECT_EQ(text, R"({"id":0,"sessionid":-1,"health":0,"state":0,"score":0,"gears":0,"creeps":[],"towers":[],)"
                    R"("heroes":[],"bonusitems":[],"activeskills":[]})");
}

TEST(GameBoardState, WritingThenParsingGivesBackEveryField) {
    const GameBoardState sent = makeFullState();
    std::string text;
    sent.write(text);
    EXPECT_THAT(text, testing::HasSubstr(R"("skills":"3,5,7")"));

    GameBoardState got;
    got.parse(text);
    EXPECT_EQ(got.id, sent.id);
    EXPECT_EQ(got.health, 12u);
    EXPECT_EQ(got.gears, -40);
    EXPECT_EQ(got.score, -5);
    EXPECT_EQ(got.sessionid, 2);
    EXPECT_EQ(got.state, 1);
    ASSERT_EQ(got.creeps.size(), 1u);
    const auto& creep = got.creeps[0];
    EXPECT_EQ(creep.name, "creep_scrap_1");
    // Compared without tolerance: the written digits must be enough to read back the very same
    // float.
    EXPECT_EQ(creep.health, 0.1f) << "exactly";
    EXPECT_EQ(creep.rate, 1.25f);
    EXPECT_EQ(creep.routesegmentpersent, 0.333333f);
    EXPECT_EQ(std::tie(creep.id, creep.rst, creep.routeindex, creep.routesegment), std::tuple(7u, 2, 1u, 4u));
    ASSERT_EQ(got.towers.size(), 1u);
    EXPECT_EQ(got.towers[0].pos.x, 120.5f);
    EXPECT_EQ(got.towers[0].pos.y, -3.25f);
    EXPECT_EQ(got.towers[0].level, 2u);
    ASSERT_EQ(got.heroes.size(), 1u);
    EXPECT_THAT(got.heroes[0].skills, ElementsAre(3u, 5u, 7u));
    EXPECT_EQ(got.heroes[0].health, 99.9f);
    ASSERT_EQ(got.activeskills.size(), 1u);
    EXPECT_EQ(got.activeskills[0].name, "freeze");
    EXPECT_EQ(got.bonusitems[0].pos.y, 20.f);

    GameBoardState noSkills;
    noSkills.heroes.emplace_back().name = "hero_bear";
    // text still holds the previous snapshot with its skills, so the check below passes only if
    // write replaces the old content.
    noSkills.write(text);
    EXPECT_THAT(text, testing::Not(testing::HasSubstr(R"("skills")")));
    GameBoardState again;
    again.parse(text);
    EXPECT_TRUE(again.heroes.at(0).skills.empty());
}

TEST(GameBoardState, GarbageReadsAsAnEmptySnapshotOfSessionZero) {
    for (const char* text : {"", "null", "{", "[1,2,3]", "\"text\"", R"({"creeps":{"name":"a"},"towers":"x"})"}) {
        GameBoardState state;
        state.parse(text);
        // A new snapshot starts at -1, so 0 shows that parse sets the field even when the text
        // gives it nothing.
        EXPECT_EQ(state.sessionid, 0) << text;
        EXPECT_EQ(state.state, 0) << text;
        EXPECT_TRUE(state.creeps.empty() && state.towers.empty()) << text;
    }
}

TEST(GameBoardState, OnlyRecordsThatCouldNameAUnitAreRead) {
    GameBoardState state;
    // The names kept here are made of letters, digits and underscores. Null, a bare number, an
    // empty or absent name, and names with a slash, space, # or ; are dropped one by one, so of
    // seven creeps creep_1 and Creep_2 remain.
    state.parse(R"({"creeps":[null,{"name":"creep_1","id":1},{"name":"../../etc/passwd"},{"name":""},)"
                R"({"name":"a b"},{"id":5},{"name":"Creep_2","id":2}],"towers":[{"name":"tower#x#"},{"name":"ok"}],)"
                R"("bonusitems":[{"name":"bomb;rm"}],"heroes":[7,{"name":"hero_bear","skills":"1,,x"}]})");
    ASSERT_EQ(state.creeps.size(), 2u);
    EXPECT_EQ(state.creeps[0].id, 1u);
    EXPECT_EQ(state.creeps[1].name, "Creep_2");
    ASSERT_EQ(state.towers.size(), 1u);
    EXPECT_TRUE(state.bonusitems.empty());
    ASSERT_EQ(state.heroes.size(), 1u);
    // Empty and non-numeric pieces become 0 instead of being dropped, so later skills keep their
    // places in the list.
    EXPECT_THAT(state.heroes[0].skills, ElementsAre(1u, 0u, 0u));
}

TEST(GameBoardState, SnapshotsAreNumberedFromOneSequence) {
    GameBoardState first;
    GameBoardState second;
    // Earlier tests in the same process may have moved the counter, so it is reset before any id
    // is expected.
    EXPECT_EQ(GameBoardState::resetCounter(), 0u);
    EXPECT_EQ(first.incID(), 0u);
    EXPECT_EQ(second.incID(), 1u);
    EXPECT_EQ(first.id, 0u);
    GameBoardState::resetCounter();
    EXPECT_EQ(second.incID(), 0u);
}
