/*
 * Measures how fast a scene full of moving, half-transparent sprites is drawn. The same scene is
 * timed twice: first in an open window, as frames per second with the drawing finished, then with
 * the window closed, as the milliseconds a frame costs the engine alone. The second measurement
 * closes the window for good, so the frame rate and the draw calls have to be taken before it.
 */
#include "Benchmark.h"

#include "engine/app/Window.h"
#include "engine/base/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSpriteSide = 64;
constexpr int kWarmUpFrames = 30;
constexpr double kSeconds = 4;
constexpr int kEngineFrames = 1000;

engine::Image paintBackground(engine::Size size) {
    engine::Image image(static_cast<int>(size.width), static_cast<int>(size.height));
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            image.at(x, y) = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 96, engine::kOpaque};
        }
    }
    return image;
}

// No pixel is clear and none is solid, so every one must be blended.
engine::Image paintSprite() {
    engine::Image image(kSpriteSide, kSpriteSide);
    for (int y = 0; y < kSpriteSide; ++y) {
        for (int x = 0; x < kSpriteSide; ++x) {
            // Alpha runs from 100 to 100 + 63 * 2 = 226 and green up to 63 * 4 = 252. A side above
            // 64 would make green wrap around, and one above 78 alpha too.
            image.at(x, y) = engine::premultiplied(
                {255, static_cast<std::uint8_t>(y * 4), 40, static_cast<std::uint8_t>(100 + x * 2)});
        }
    }
    return image;
}

// Sprites that turn, and bounce about within the screen.
class Swarm final : public engine::Scene {
public:
    explicit Swarm(int count) {
        const auto background =
            engine::Sprite::create(engine::make<engine::Texture>(paintBackground(getContentSize())));
        background->setPosition(getContentSize().center());
        addChild(background);

        // Every sprite shares this one texture, so no change of texture separates them when they
        // are drawn.
        const auto texture = engine::make<engine::Texture>(paintSprite());
        for (int i = 0; i < count; ++i) {
            const auto sprite = engine::Sprite::create(texture);
            sprite->setPosition(engine::randomFloat(0, getContentSize().width),
                                engine::randomFloat(0, getContentSize().height));
            addChild(sprite);
            _movers.push_back({sprite,
                               {engine::randomFloat(-200, 200), engine::randomFloat(-200, 200)},
                               engine::randomFloat(-180, 180)});
        }
        scheduleUpdate();
    }

    void update(float dt) override {
        const engine::Size room = getContentSize();
        for (auto& [sprite, velocity, spin] : _movers) {
            const engine::Vec2 next = sprite->getPosition() + velocity * dt;
            // A step that would leave the screen turns the velocity round before the sprite moves.
            // In a room 1000 wide, a sprite at 998 moving at 200 for 1/60 s would reach 1001.3, so
            // it goes to 994.7 instead. The test is on the position, not the edges, so a sprite
            // may overhang the border.
            velocity.x *= next.x < 0 || next.x > room.width ? -1 : 1;
            velocity.y *= next.y < 0 || next.y > room.height ? -1 : 1;
            sprite->setPosition(sprite->getPosition() + velocity * dt);
            sprite->setRotation(sprite->getRotation() + spin * dt);
        }
    }

private:
    struct Mover {
        engine::Sprite* sprite;
        engine::Vec2 velocity;
        float spin;
    };

    std::vector<Mover> _movers;
};

void runFrame() {
    engine::window().pollEvents([](engine::Window::Request) {});
    engine::director().step();
    engine::window().drawFrame();
    engine::window().present();
}

double measureFramesPerSecond() {
    // Reading the screen waits for the frames that are still being rasterised.
    const auto finishDrawing = [] { engine::renderer().readScreen(); };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        runFrame();
    }
    finishDrawing();

    const Stopwatch stopwatch;
    int frames = 0;
    for (; stopwatch.getSeconds() < kSeconds; ++frames) {
        runFrame();
    }
    finishDrawing();
    // Divides by the time really taken, which includes finishing the queued frames: 2400 frames in
    // 4.1 s make 585 a second, not 600.
    return frames / stopwatch.getSeconds();
}

// With the window closed, a frame does all of its work up to handing the batches to GL.
double measureEngineMilliseconds() {
    engine::window().close();
    const Stopwatch stopwatch;
    for (int i = 0; i < kEngineFrames; ++i) {
        runFrame();
    }
    return stopwatch.getMilliseconds() / kEngineFrames;
}

std::string measureSprites(std::span<const int> arguments) {
    // Pinned before the swarm draws its places, speeds and spins, so that runs with the same count
    // show the same scene.
    engine::pinRandomSeed(1);
    engine::window().setOffscreen(!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"));
    // With vsync on, the frame rate would be held to the display's refresh rate.
    engine::window().open({.title = "tinwall-bench", .vsync = false});
    engine::director().runScene(engine::make<Swarm>(arguments[0]));

    const double framesPerSecond = measureFramesPerSecond();
    const int drawCalls = engine::renderer().getStats().drawCalls;
    return fmt::format("fps={:.1f} engine_ms={:.3f} draw_calls={}", framesPerSecond, measureEngineMilliseconds(),
                       drawCalls);
}

const Benchmark kSprites("sprites", {{"N", 2000}}, measureSprites);

} // namespace
