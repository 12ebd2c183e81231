// The benchmark "menu": a clipped list of shipped text buttons, filled from one layout, as the long lists of the
// meta screens are.

#include "Benchmark.h"
#include "desktop/Launch.h"
#include "engine/app/Window.h"
#include "engine/audio/Audio.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kFrames = 200;

// Shows three rows of a single column, as a screen's list does.
std::string describeList(int items) {
    std::string layout = R"(<node type="scrollmenu" pos="400x600" cols="1" gridsize="400x-100"
        scissorrect="0x-300,400x300" scissorenabled="yes" scrollenabled="yes"><items>)";
    for (int i = 0; i < items; ++i) {
        layout += fmt::format(R"(<item name="row{0}" template="ini/templates/button.xml" text="Row {0}"/>)", i);
    }
    return layout + "</items></node>";
}

struct Filling {
    IntrusivePtr<ScrollMenu> menu;
    double milliseconds = 0;
};

Filling fill(int items) {
    pugi::xml_document document;
    document.load_string(describeList(items).c_str());
    const Stopwatch stopwatch;
    auto menu = IntrusivePtr<ScrollMenu>(dynamic_cast<ScrollMenu*>(xmlLoader::load_node(document.first_child()).get()));
    const double milliseconds = stopwatch.getMilliseconds();
    if (!menu || menu->getItemsCount() != items) {
        throw std::runtime_error("the list did not fill");
    }
    return {menu, milliseconds};
}

struct Frame {
    double milliseconds = 0;
    int quads = 0;
};

// With no window open, a frame does all of its work up to handing the batches to GL.
Frame measureFrame(const IntrusivePtr<ScrollMenu>& menu) {
    const auto scene = engine::make<engine::Scene>();
    scene->addChild(menu);
    engine::director().runScene(scene);
    engine::director().step();
    engine::window().drawFrame();
    const Stopwatch stopwatch;
    for (int i = 0; i < kFrames; ++i) {
        engine::director().step();
        engine::window().drawFrame();
    }
    return {stopwatch.getMilliseconds() / kFrames, engine::renderer().getStats().quads};
}

// Filling twice as many items should take about twice as long, and drawing them no longer at all.
std::string measureMenu(std::span<const int> arguments) {
    engine::audio().setSilent(true);
    LaunchOptions options;
    setUpFolders(options);

    const int items = std::max(arguments[0], 1);
    fill(items); // warms the loader's caches of documents and images
    const Filling single = fill(items);
    const Filling twice = fill(2 * items);
    const Frame singleFrame = measureFrame(single.menu);
    const Frame twiceFrame = measureFrame(twice.menu);
    engine::director().shutDown();

    return fmt::format("fill_ms={:.2f} fill_us_per_item={:.1f} double_fill_ratio={:.2f} frame_ms={:.3f} "
                       "double_frame_ratio={:.2f} quads={} double_quads={}",
                       single.milliseconds, single.milliseconds * 1000 / items,
                       twice.milliseconds / single.milliseconds, singleFrame.milliseconds,
                       twiceFrame.milliseconds / singleFrame.milliseconds, singleFrame.quads, twiceFrame.quads);
}

const Benchmark kMenu("menu", {{"ITEMS", 500}}, measureMenu);

} // namespace
