#include "engine/particles/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "support/PixelTest.h"
#include "support/TemporaryFolder.h"

#include <fmt/format.h>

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
    ParticleSystem* system = show(load({{"count", "20"}, {"life", "2"}}));
    run(60);
    EXPECT_NEAR(system->getParticleCount(), 10, 1);
    run(180);
    EXPECT_NEAR(system->getParticleCount(), 20, 1);
    system->setTotalParticles(8);
    EXPECT_EQ(system->getParticleCount(), 8);

    system->stopSystem();
    EXPECT_EQ(system->getParticleCount(), 8);
    run(121);
    EXPECT_EQ(system->getParticleCount(), 0);
    system->resetSystem();
    run(60);
    EXPECT_NEAR(system->getParticleCount(), 4, 1);
}

TEST_F(ParticleSystemTest, ABurstCanRemoveItselfWhenItIsOver) {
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
    run(61);
    drawFrame();
    EXPECT_THAT(colorAt({120, 40}), IsColor({0, 0, 128, 255}));
    EXPECT_THAT(colorAt({128, 40}), IsColor({0, 0, 128, 255}));
    EXPECT_THAT(colorAt({132, 40}), IsColor(kNothing));
}

TEST_F(ParticleSystemTest, ThePositionTypeSaysWhatParticlesMoveWith) {
    using enum ParticleSystem::PositionType;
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
    EXPECT_EQ(lines, std::ssize(cases));
    setLogSink({});
}

} // namespace
