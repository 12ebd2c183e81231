/*
 * Runs particle effects frame by frame and checks how many particles live, where they are drawn
 * and which effect files are refused. The fixture turns key and value pairs into a plist in a
 * temporary folder, loads it as a system and steps the director to let time pass; 60 steps make
 * one second. Counts are read from the system, while motion, size and colour are read from drawn
 * pixels. The last test leaves the fixture aside and samples the effects shipped in the data
 * folder over their whole life.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/scene/Director.h"
#include "support/PixelTest.h"
#include "support/TemporaryFolder.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

using namespace engine;

namespace {

class ParticleSystemTest : public PixelTest {
protected:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    IntrusivePtr<ParticleSystem> load(const Fields& fields) {
        std::string plist = "<plist><dict>";
        for (const auto& [key, value] : fields) {
            plist += fmt::format("<key>{}</key><string>{}</string>", key, value);
        }
        // Each effect gets a file name of its own, so a later load in the same test can't meet an
        // earlier file.
        return ParticleSystem::create(_folder.write(fmt::format("{}.plist", ++_fileCount), plist + "</dict></plist>"));
    }

    static void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            director().step();
        }
    }

private:
    TemporaryFolder _folder;
    int _fileCount = 0;
};

TEST_F(ParticleSystemTest, EmitsSteadilyUpToItsCountUntilItIsStopped) {
    // Twenty particles that live 2 seconds mean 10 born each second: about 10 after 60 frames, and
    // a steady 20 once births and deaths balance.
    ParticleSystem* system = show(load({{"count", "20"}, {"life", "2"}}));
    run(60);
    EXPECT_NEAR(system->getParticleCount(), 10, 1);
    run(180);
    EXPECT_NEAR(system->getParticleCount(), 20, 1);
    // A lower limit takes effect at once, without waiting for the surplus to die.
    system->setTotalParticles(8);
    EXPECT_EQ(system->getParticleCount(), 8);

    system->stopSystem();
    EXPECT_EQ(system->getParticleCount(), 8);
    // One frame more than the 2 seconds that the youngest particle has left.
    run(121);
    EXPECT_EQ(system->getParticleCount(), 0);
    system->resetSystem();
    run(60);
    // The limit of 8 outlives the reset, and the rate follows it: 8 over 2 seconds gives 4 in the
    // first second.
    EXPECT_NEAR(system->getParticleCount(), 4, 1);
}

TEST_F(ParticleSystemTest, ABurstCanRemoveItselfWhenItIsOver) {
    // The pointer held here keeps the system alive after it leaves its parent, so getParent() can
    // still be asked. Five frames are less than the shortest life of 0.2 seconds, and 35 are more
    // than the longest of 0.5.
    const auto system = load({{"burst", "12"}, {"duration", "0"}, {"life", "0.2 0.5"}});
    system->setAutoRemoveOnFinish(true);
    show(system);
    run(5);
    EXPECT_EQ(system->getParticleCount(), 12);
    EXPECT_NE(system->getParent(), nullptr);
    run(30);
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, AParticleFliesGrowsAndChangesColour) {
    show(load({{"burst", "1"},
               {"duration", "0"},
               {"life", "2"},
               {"angle", "0"},
               {"speed", "100"},
               {"gravity", "0 -80"},
               {"sizes", "0 40"},
               {"colors", "FF0000 0000FF80 00FF00"}}),
         {20, 80});
    // About one second, half of its life. It has flown 100 to x = 120 and fallen 80 / 2 = 40 to y
    // = 40. Its size is halfway from 0 to 40, so it reaches 10 to each side, up to x = 130. Its
    // colour is the middle stop, half opaque blue over black.
    run(61);
    drawFrame();
    EXPECT_THAT(colorAt({120, 40}), IsColor({0, 0, 128, 255}));
    EXPECT_THAT(colorAt({128, 40}), IsColor({0, 0, 128, 255}));
    EXPECT_THAT(colorAt({132, 40}), IsColor(kNothing));
}

TEST_F(ParticleSystemTest, ThePositionTypeSaysWhatParticlesMoveWith) {
    using enum ParticleSystem::PositionType;
    // The particle is born at x = 20, then the parent moves to 120 and the system to 30 within it.
    // Free stays at 20, Relative follows the parent alone to 120, and Grouped follows both to 120
    // + 30 = 150.
    for (const auto& [type, expectedX] : {std::pair{Free, 20.f}, {Relative, 120.f}, {Grouped, 150.f}}) {
        const auto system = load({{"burst", "1"}, {"duration", "0"}, {"colors", "FF0000"}});
        system->setPositionType(type);
        Node* parent = show(Node::create(), {20, 50});
        parent->addChild(system);
        run(2);
        parent->setPositionX(120);
        system->setPositionX(30);
        drawFrame();
        EXPECT_THAT(colorAt({expectedX, 50}), IsColor(kRed)) << expectedX;
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, RefusesAMalformedEffect) {
    int lines = 0;
    setLogSink([&](std::string_view) { ++lines; });
    const Fields cases = {
        {"lief", "1"},     {"life", "0"},    {"life", "1 2 3"}, {"count", "-1"}, {"count", "99999999999"},
        {"colors", "red"}, {"gravity", "5"}, {"sizes", ""},     {"speed", "nan"}};
    for (const auto& field : cases) {
        EXPECT_EQ(load({field}), nullptr) << field.first << " = " << field.second;
    }
    // Each refusal logs exactly one line, neither silence nor a flood.
    EXPECT_EQ(lines, std::ssize(cases));
    // The sink refers to a local counter, so it has to go before the test returns.
    setLogSink({});
}

// What a particle has at a fraction of its life, between evenly spaced stops.
template <typename T, typename Value>
float along(const std::vector<T>& stops, float fraction, Value value) {
    // With three stops, a fraction of 0.25 gives place 0.5, halfway between the first two. At 1
    // the place is the last stop, and the clamps below keep both indices on it. There must be at
    // least one stop.
    const float place = fraction * static_cast<float>(stops.size() - 1);
    const std::size_t before = std::min(static_cast<std::size_t>(place), stops.size() - 1);
    const std::size_t after = std::min(before + 1, stops.size() - 1);
    return value(stops[before]) + (value(stops[after]) - value(stops[before])) * (place - static_cast<float>(before));
}

// A particle that shrinks away at full strength ends as a dot of a pixel or two, which reads as dust on whatever it
// flew over: every shipped effect fades its particles out before they are that small.
TEST(ShippedParticles, FadeOutBeforeTheyShrinkToSpecks) {
    constexpr float kSpeck = 4;
    constexpr float kFaint = 64;
    int effects = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TINWALL_SOURCE_DIR "/data/particles")) {
        const auto effect = ParticleEffect::load(entry.path().string());
        ASSERT_NE(effect, nullptr) << entry.path();
        ++effects;
        for (int step = 0; step <= 200; ++step) {
            const float fraction = static_cast<float>(step) / 200;
            const float size = along(effect->sizes, fraction, [](float size) { return size; }) * effect->scale.max;
            const float alpha = along(effect->colors, fraction, [](Color4B color) { return float{color.a}; });
            if (size < kSpeck) {
                EXPECT_LE(alpha, kFaint) << entry.path().filename() << " at " << fraction << " of its life, " << size
                                         << " points across";
            }
        }
    }
    // An empty folder would otherwise pass without a single check.
    EXPECT_GT(effects, 0);
}

} // namespace
