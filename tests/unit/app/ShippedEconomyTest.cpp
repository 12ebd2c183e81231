// The first hour's figures as the shipped data give them: what a new player can pay for on the way he plays.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kData = TINWALL_SOURCE_DIR "/data";

pugi::xml_document loadData(const char* file) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file((kData / file).c_str())) << file;
    return document;
}

// The gold of a level won with every star: each star pays one of its rewards.
int goldOfAllStars(const pugi::xml_document& levels, int level) {
    int gold = 0;
    const std::string query = "/levels/level_" + std::to_string(level) + "/reward/*[@score='gold']";
    for (const pugi::xpath_node& reward : levels.select_nodes(query.c_str())) {
        gold += reward.node().attribute("count").as_int();
    }
    return gold;
}

} // namespace

// The map's ribbon offers the first card pack once the gold covers it. A player who buys it then, and wins the levels
// of the storyline with every star, has the gold of the first padlock when he reaches it; he need not replay a level.
TEST(ShippedEconomy, TheFirstPadlockOpensAfterTheFirstPack) {
    const pugi::xml_document config = loadData("ini/config.xml");
    const pugi::xml_document levels = loadData("ini/maps/levels.xml");
    const pugi::xml_document shop = loadData("ini/shop/default_params.xml");
    const pugi::xml_document map = loadData("ini/map/locations.xml");

    const int packPrice = shop.select_node("//product[@name='cardpack1']").node().attribute("price").as_int();
    ASSERT_GT(packPrice, 0);
    int lockLevel = 0;
    int lockPrice = 0;
    int index = 0;
    for (const pugi::xml_node location : map.select_node("//locations").node().children("l")) {
        ++index;
        const std::string unlock = location.attribute("unlock").value();
        if (const auto colon = unlock.rfind(':'); colon != std::string::npos) {
            lockLevel = index;
            lockPrice = std::stoi(unlock.substr(colon + 1));
            break;
        }
    }
    ASSERT_GT(lockLevel, 1);

    int gold = config.select_node("//start_crystals_count").node().text().as_int();
    bool bought = false;
    for (int level = 1; level < lockLevel; ++level) {
        gold += goldOfAllStars(levels, level);
        if (!bought && gold >= packPrice) {
            gold -= packPrice;
            bought = true;
        }
    }
    EXPECT_TRUE(bought) << "the pack is never within reach before level " << lockLevel;
    EXPECT_GE(gold, lockPrice) << "on reaching level " << lockLevel << " after buying the first pack";
}
