// The benchmark "collection": the shipped collection screen opened by a player who owns many copies, with no window.

#include "Benchmark.h"
#include "WindowlessGame.h"

#include "cards/CardsController.h"
#include "cards/screens/LayerAllCards.h"
#include "engine/scene/Director.h"
#include "playerdata/UserData.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr char kScreen[] = "ini/allcards/layer.xml";
constexpr int kOpenings = 5;

// Deals the copies out over every card the screen shows, at levels 1 to 3.
void giveCopies(int copies) {
    CardsController& cards = CardsController::shared();
    std::vector<std::string> names;
    for (const auto& [name, card] : cards.getCards(Card::kCollectibleTypes)) {
        if (!card.getIsFake()) {
            names.push_back(name);
        }
    }
    if (names.empty()) {
        throw std::runtime_error("there are no cards");
    }
    const UserData::Transaction transaction;
    for (int copy = 0; copy < copies; ++copy) {
        cards.addToCollection(names[copy % names.size()], 1 + copy / static_cast<int>(names.size()) % 3);
    }
}

struct Opening {
    double openMilliseconds = 0;
    double ownedMilliseconds = 0;
    int ownedItems = 0;
};

// From the file to both grids built: the screen opens on every card, and the player turns to the owned copies.
Opening open() {
    const Stopwatch stopwatch;
    const auto screen = xmlLoader::load_node<LayerAllCards>(kScreen);
    if (!screen) {
        throw std::runtime_error("the screen did not load");
    }
    Opening opening{.openMilliseconds = stopwatch.getMilliseconds()};
    screen->showCards(true);
    opening.ownedMilliseconds = stopwatch.getMilliseconds() - opening.openMilliseconds;
    opening.ownedItems = screen->getMenu(true)->getItemsCount();
    return opening;
}

std::string measureCollection(std::span<const int> arguments) {
    const WindowlessGame game({"images/ui", "images/cards"});
    giveCopies(std::max(arguments[0], 1));

    open(); // warms the loader's caches of documents and images
    std::vector<Opening> openings;
    for (int round = 0; round < kOpenings; ++round) {
        openings.push_back(open());
    }
    std::ranges::sort(openings, {}, [](const Opening& each) { return each.openMilliseconds + each.ownedMilliseconds; });
    const Opening& median = openings[openings.size() / 2];
    engine::director().shutDown();

    return fmt::format("open_ms={:.1f} owned_ms={:.1f} total_ms={:.1f} owned_items={}", median.openMilliseconds,
                       median.ownedMilliseconds, median.openMilliseconds + median.ownedMilliseconds, median.ownedItems);
}

const Benchmark kCollection("collection", {{"COPIES", 500}}, measureCollection);

} // namespace
