/*
 * Checks how ABTest picks a variant for each test in its file, drops xml elements whose conditions
 * do not hold, and turns level ranges into rates. Choices are stored in UserData as indices under
 * "ab_test_" and the test's name, while values pushed through Firebase take precedence.
 */
#include "app/ABTest.h"

#include "platform/Firebase.h"
#include "playerdata/UserData.h"
#include "support/GameTest.h"

namespace {

using testing::AnyOf;

class ABTests : public GameTest {
protected:
    ABTests() {
        // Written before the first call to ABTest::shared(), so that the service reads these tests
        // and not the shipped ones.
        write("ini/ab_tests.xml", R"(<tests>
            <Hat><v value="red"/><v value="green"/><v value="blue"/></Hat>
            <Shoe><v value="left"/><v value="right"/></Shoe>
            <HPRateEarly><v begin="2_normal" end="3_2_normal" hp_rate="1.5"/></HPRateEarly>
            <Unused/>
        </tests>)");
    }

    static float getRate(const LevelDescriptor& level) { return ABTest::shared().getLevelHpRate().getRate(level); }
};

TEST_F(ABTests, AStoredVariantHoldsAndASenselessOneIsDrawnAgain) {
    // Hat has the indices 0 to 2, yet 5 must still give blue, the last one; the negative index
    // must be replaced in the save by a newly drawn 0 or 1.
    UserData::shared().write("ab_test_Hat", 5);
    UserData::shared().write("ab_test_Shoe", -7);
    EXPECT_THAT(ABTest::shared().getValues(),
                testing::ElementsAre("Hat_blue", AnyOf("Shoe_left", "Shoe_right"), "HPRateEarly_1.5"));
    EXPECT_THAT(UserData::shared().get<int>("ab_test_Shoe", -1), AnyOf(0, 1));

    std::set<std::string> hats;
    // If the three hats are equally likely, 30 draws miss one of them about once in 64,000 runs,
    // and the pinned seed makes the outcome repeatable.
    for (int draw = 0; draw < 30; ++draw) {
        ABTest::shared().regenerate();
        hats.insert(ABTest::shared().getStringValue().getValue("Hat"));
    }
    EXPECT_EQ(hats.size(), 3u);
}

TEST_F(ABTests, FiltersLayoutsAndYieldsToARemoteValue) {
    UserData::shared().write("ab_test_Hat", 0);
    xmlLoader::addPrepareXmlService(&ABTest::shared());
    // With Hat at red, "green" goes, and so does "both", as each of its conditions must hold and
    // Shoe has no variant "none". "any" names a test that does not exist and stays.
    write("hats.xml", R"(<r><in><green abtests="Hat:green"/><both abtests="Hat:red,Shoe:none"/>
                                <red abtests="Hat:red"/><any abtests="Coat:long"/></in></r>)");
    const auto getSurvivors = [] {
        std::string names;
        const auto document = xmlLoader::loadDoc("hats.xml");
        for (const pugi::xml_node element : document->child("r").child("in").children()) {
            names += std::string(element.name()) + " ";
        }
        return names;
    };
    EXPECT_EQ(getSurvivors(), "red any ");

    firebase::remoteConfigSetValue.pushevent("Hat", "green");
    EXPECT_EQ(getSurvivors(), "green any ");
    // The remote value wins without overwriting the stored choice.
    EXPECT_EQ(UserData::shared().get_string("ab_test_Hat"), "0");
}

TEST_F(ABTests, RatesCoverTheirRangeAndNoRemoteRangeHangs) {
    // The file counts levels from one and the descriptors from zero: "2_normal" is {1, Normal},
    // and {2, 2} lies past the end at "3_2_normal". Outside the range the rate is 1.
    EXPECT_EQ(getRate({0, GameMode::Normal}), 1);
    EXPECT_EQ(getRate({1, GameMode::Normal}), 1.5f);
    EXPECT_EQ(getRate({2, 0, GameMode::Normal}), 1.5f);
    EXPECT_EQ(getRate({2, 2, GameMode::Normal}), 1);

    // After a plain range come one that ends before it begins, one with a rate of 0 and one with
    // no end; each push has to return.
    for (const char* value : {"1_normal:2_hard:3", "1_survival:0_survival:2", "2_normal:2_normal:0", "2_normal:7"}) {
        firebase::remoteConfigSetValue.pushevent("HPRateLate", value);
    }
    EXPECT_EQ(getRate({0, GameMode::Hard}), 3);
    EXPECT_EQ(getRate({1, GameMode::Normal}), 1.5f);
}

} // namespace
