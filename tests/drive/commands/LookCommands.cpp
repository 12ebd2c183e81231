// Checks and reports on what is on screen.

#include "drive/Command.h"
#include "drive/Driver.h"
#include "drive/Failure.h"
#include "drive/Nodes.h"
#include "engine/app/Window.h"
#include "engine/render/Renderer.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace drive {
namespace {

void expectText(Driver&, const Words& arguments) {
    const std::optional<std::string> text = findText(getNode(arguments[0]));
    if (!text) {
        fail("{} shows no text", arguments[0]);
    }
    if (*text != joinWords(arguments, 1)) {
        fail("{} shows \"{}\"", arguments[0], *text);
    }
}

double getResidentMebibytes() {
    long totalPages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return static_cast<double>(residentPages) * sysconf(_SC_PAGESIZE) / (1 << 20);
}

void stats(Driver&, const Words&) {
    engine::window().drawFrame();
    fmt::print("draw_calls={} nodes={} objects={} rss_mib={:.0f}\n", engine::renderer().getStats().drawCalls,
               std::ranges::count(describeTree(), '\n'), engine::Ref::getLiveCount(), getResidentMebibytes());
}

// Draws a frame, as the screen would show it now.
void expectDrawCalls(Driver&, const Words& arguments) {
    engine::window().drawFrame();
    if (const int calls = engine::renderer().getStats().drawCalls; calls > toNumber(arguments[0])) {
        fail("that frame took {} draw calls", calls);
    }
}

const CommandTable kCommands{
    {"expect-text NODE TEXT...", expectText},
    {"tree", [](Driver&, const Words&) { fmt::print("{}", describeTree()); }},
    {"stats", stats},
    {"expect-draw-calls MOST", expectDrawCalls},
    {"shot FILE.png", [](Driver& driver, const Words& arguments) { driver.saveScreenshot(arguments[0]); }},
};

} // namespace
} // namespace drive
