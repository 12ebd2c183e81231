/*
 * Tests special offers: how a group's current offer is chosen, how long it runs, what buying it
 * does and what it is said to be worth. Much turns on the shared SpecialOfferNode, whose update()
 * both counts the window down and, after a window has ended or been reset, brings in the next
 * offer. Progress is kept in UserData, so tests prepare a state by writing keys there and, where a
 * window is already loaded, calling load() again. The last test uses no game at all: it reads the
 * shipped data files and checks prices and names against each other.
 */
#include "shop/SpecialOfferNode.h"

#include "cards/CardsController.h"
#include "engine/base/Clock.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/UserData.h"
#include "shop/ShopLayer2.h"
#include "shop/SpecialOfferNotification.h"
#include "support/GameTest.h"
#include "zb/Config.h"
#include "zb/xml/Documents.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

namespace {

using Offer = SpecialOfferContainer;

// Three offers in the group "offer" and one in "other", over the shipped cards.
class Offers : public GameTest {
protected:
    // The offer "first" names a card that does not exist, "second" asks for a random card, and
    // "third" has no items, so that each odd shape comes up as the group moves on.
    Offers() {
        Config::shared().set("useSpecialOffer", "yes");
        Config::shared().set("specialOfferLevel", "0");
        write(Offer::pathSpecialOffersList, R"(<offers>
            <offer cost="100" name="first" sysname="o1"><item type="gold" count="500" name="offer_gold_count"/>
                <item type="card" sysname="nobody" count="2"/><item type="card" sysname="tower_frost" count="3"/></offer>
            <other cost="10" name="elsewhere" sysname="x1" quantity="1"><item type="gold" count="7"/></other>
            <offer cost="200" name="second" sysname="o2"><item type="random_card" rarity="1" countlevels="99"
                count="1"/></offer>
            <offer cost="300" name="third" sysname="o3"/>
        </offers>)");
    }

    static SpecialOfferNode& clock() { return *SpecialOfferNode::instance(); }
    // Null while the group has no offer running; tests that need one assert it before they use it.
    static const Offer* offer(const std::string& group = Offer::defaultOfferType) {
        return clock().getSpecialOffer(group);
    }
    static int gold() { return ScoreCounter::shared().getMoney(kScore::Gold); }
};

TEST_F(Offers, AFirstStartOpensADayAndSavesItsStart) {
    // The window lasts 86400 seconds. Its start goes to the store at once, so that a restart
    // continues the same day.
    EXPECT_EQ(clock().getRemaining(), SpecialOfferNode::kWindowSeconds);
    EXPECT_EQ(UserData::shared().get_string("SPECIAL_OFFER_START_TIME"),
              toStr(static_cast<std::int64_t>(engine::wallClockSeconds())));
    ASSERT_TRUE(offer());
    EXPECT_EQ(offer()->getName(), "first");
    EXPECT_EQ(offer("other")->getName(), "elsewhere");

    // The unknown card is left out; the gold's text is its translation with the count.
    ASSERT_EQ(offer()->get().size(), 2u);
    EXPECT_EQ(offer()->get()[0].text, "500 gold");
    EXPECT_EQ(offer()->get()[1].text, "tower_frost_name");
}

TEST_F(Offers, CountsOneSecondACallAndShowsHoursPastADay) {
    // The argument does not matter: update(5) takes off one second, and so does update(0) in the
    // loop below.
    clock().update(5);
    EXPECT_EQ(clock().getRemaining(), SpecialOfferNode::kWindowSeconds - 1);
    for (int call = 0; call < 4; ++call) {
        clock().update(0);
    }
    EXPECT_EQ(clock().getRemaining(), SpecialOfferNode::kWindowSeconds - 5);
    // 86400 less 5 is 86395 seconds, or 23:59:55.
    EXPECT_EQ(clock().getTimeRemainT(true), "23:59:55");

    // Puts the start 3661 seconds into the future, so the window ends in 90061 seconds: 25 hours,
    // 1 minute and 1 second. The hours must not wrap at 24.
    UserData::shared().write("SPECIAL_OFFER_START_TIME",
                             toStr(static_cast<std::int64_t>(engine::wallClockSeconds()) + 90061 - 86400));
    clock().load();
    EXPECT_EQ(clock().getTimeRemainT(false), "25:01");
    EXPECT_EQ(clock().getTimeRemainT(true), "25:01:01");
}

TEST_F(Offers, TheEndOfADayOrAPurchaseBringsTheNextOffer) {
    ASSERT_EQ(offer()->getName(), "first");
    engine::shiftWallClock(SpecialOfferNode::kWindowSeconds);
    // load() finds the day over and leaves no offer running; the next one comes only with the
    // following update.
    clock().load();
    EXPECT_FALSE(offer());
    clock().update(1);
    ASSERT_TRUE(offer());
    EXPECT_EQ(offer()->getName(), "second");
    // More levels asked for than there are: the draw still finds a card of the rarity.
    ASSERT_EQ(offer()->get().size(), 1u);
    // The card is drawn at random, so its rarity is checked and not its name.
    EXPECT_EQ(CardsController::shared().getCard(offer()->get()[0].sysname)->rarity, 1);

    // Ends the window early, as a purchase does. Until the next update there is neither an offer
    // nor time left.
    clock().reset();
    EXPECT_FALSE(offer());
    EXPECT_EQ(clock().getTimeRemainT(false), "00:00") << "no time left, rather than the time since the window ended";
    EXPECT_EQ(clock().getTimeRemainT(true), "00:00:00");
    clock().update(1);
    EXPECT_EQ(offer()->getName(), "third");
    clock().reset();
    clock().update(1);
    // After the third offer the group begins again with its first.
    EXPECT_EQ(offer()->getName(), "first");
}

TEST_F(Offers, AGroupsNumberIsReadAroundItsOffers) {
    // The group has three offers, numbered from 0: a saved 3 wraps to 0 and 7 to 1, while a
    // negative number is read as 0.
    const struct { int saved, current; } cases[] = {{2, 2}, {3, 0}, {-4, 0}, {7, 1}};
    for (const auto& [saved, current] : cases) {
        UserData::shared().write(std::string(Offer::CURRENT_NUM) + "offer", saved);
        EXPECT_EQ(Offer("offer").getCurrentNum(), current) << saved;
    }
    // Nothing was saved for this group, so it begins at its first offer.
    EXPECT_EQ(Offer("other").getCurrentNum(), 0);
}

TEST_F(Offers, TheCallbacksOfAScreenThatLeftOrDiedAreNotCalled) {
    int ticks = 0;
    {
        // Dies at the end of this block without onExit(), so the update after it must notice by
        // itself that the screen is gone.
        const auto screen = engine::make<engine::Node>();
        clock().onEnter(
            screen.get(), [&] { ++ticks; }, [](bool) {});
        clock().update(1);
        EXPECT_EQ(ticks, 1);
    }
    clock().update(1);
    const auto other = engine::make<engine::Node>();
    clock().onEnter(
        other.get(), [&] { ++ticks; }, [](bool) {});
    // The other way to leave: the screen still lives but has signed off, and ticks must stay at 1.
    clock().onExit(other.get());
    clock().update(1);
    EXPECT_EQ(ticks, 1);
}

TEST_F(Offers, NoOfferRunsOrCountsBeforeTheLevelsThatUnlockIt) {
    Config::shared().set("specialOfferLevel", "4");
    // One level short of the 4 required: no offer, and an update leaves the whole window
    // untouched.
    UserData::shared().write("level_passed", 3);
    EXPECT_FALSE(offer());
    clock().update(1);
    EXPECT_EQ(clock().getRemaining(), SpecialOfferNode::kWindowSeconds);
    UserData::shared().write("level_passed", 4);
    // Passing the level is enough; the offer is there without a further update.
    EXPECT_TRUE(offer());
}

TEST_F(Offers, ABannerShowsEveryThirdTimeWhileAnOfferRuns) {
    std::string answers;
    for (int ask = 0; ask < 7; ++ask) {
        answers += SpecialOfferNotification::needShowBanner() ? "y" : "n";
    }
    // Asks are counted from 0 and answered yes at 3 and 6, the multiples of three apart from 0
    // itself.
    EXPECT_EQ(answers, "nnnynny");
    // Asks answered with no are counted and stored as well.
    EXPECT_EQ(UserData::shared().get<int>("SpecialOfferNotificationBanner_index"), 7);
}

TEST_F(Offers, AShopBuysTheOfferOfItsOwnGroupAndNothingCountsWhenGoldIsShort) {
    loadSheets();
    // A bare node is layout enough, since the purchase is called directly and no button is
    // pressed.
    write("ini/shop/layer7.xml", R"(<node name="shop"/>)");
    const auto shop = ShopLayer2::create(7, 1);
    // The offer costs 10, so 9 is just too little and 10, below, is just enough.
    ScoreCounter::shared().setMoney(kScore::Gold, 9, true);
    EXPECT_FALSE(shop->purchaseSpecialOffer("other"));
    EXPECT_EQ(offer("other")->getBoughtCount(), 0);

    ScoreCounter::shared().setMoney(kScore::Gold, 10, true);
    EXPECT_TRUE(shop->purchaseSpecialOffer("other"));
    // 10 gold less the price of 10, and then the 7 that the offer gives.
    EXPECT_EQ(gold(), 7);
    EXPECT_EQ(UserData::shared().get<int>("x1_BOUGHT_COUNT"), 1);
    // The purchase is counted under the offer's own sysname; the default group's offer is not
    // touched.
    EXPECT_EQ(UserData::shared().get<int>("o1_BOUGHT_COUNT"), 0);
}

// An offer is weighed against its cards bought one by one at their collection prices, and its gold at face value; gold
// alone, or a thing without a price, has nothing to weigh against.
TEST_F(Offers, AnOfferIsWorthItsCardsOneByOneAndSaysWhatItSaves) {
    // 500 gold at face value and three frost towers at the collection price; the unknown card was
    // dropped and adds nothing.
    EXPECT_EQ(offer()->getWorthOneByOne(), 500 + 3 * CardsController::shared().getCard("tower_frost")->getCost());
    EXPECT_EQ(offer("other")->getWorthOneByOne(), std::nullopt);
    // Reset followed by update is how the test steps from one offer to the next.
    clock().reset();
    clock().update(1);
    ASSERT_EQ(offer()->getName(), "second");
    EXPECT_EQ(offer()->getWorthOneByOne(), CardsController::shared().getCard(offer()->get()[0].sysname)->getCost());
    clock().reset();
    clock().update(1);
    ASSERT_EQ(offer()->getName(), "third");
    // "third" holds no items, so it has no worth at all, which is not the same as a worth of 0.
    EXPECT_EQ(offer()->getWorthOneByOne(), std::nullopt);

    // The line about saving appears only when the offer costs less than its worth, so not at 150
    // against 150 nor at 400 against 300. Without a worth there is no text.
    const struct {
        int cost;
        std::optional<int> worth;
        const char* words;
    } cases[] = {
        {100, 150, "One by one: 150 gold.\nYou save 50."},
        {1000, 1250, "One by one: 1,250 gold.\nYou save 250."},
        {150, 150, "One by one: 150 gold."},
        {400, 300, "One by one: 300 gold."},
        {100, std::nullopt, ""},
    };
    for (const auto& [cost, worth, words] : cases) {
        EXPECT_EQ(ShopLayer2::describeOfferWorth(cost, worth), words) << cost << " against " << worth.value_or(-1);
    }
}

// Looks a price up without adding the key, as operator[] would, so a card without a price stays
// distinct from one that costs 0.
template <typename Key>
std::optional<int> priceOf(const std::map<Key, int>& prices, const Key& key) {
    const auto found = prices.find(key);
    return found != prices.end() ? std::optional(found->second) : std::nullopt;
}

// A shipped offer is worth buying and means what it says: it is paid in gold and gives none back, which would read as
// paying 200 for 100; it costs less than its cards in the collection; each of its cards costs no more than a card of
// the first pack and at least half as much (an offer that can be bought once may sell a card dearer). And its name is
// not taken for that of a card, an ability, a pack or another offer in any language.
TEST(ShippedOffers, AreWorthBuyingAndHaveNamesOfTheirOwn) {
    // These are the files from the source folder, not ones written by a fixture, so a change to
    // the data alone can make this test fail.
    pugi::xml_document products, pack, offers;
    ASSERT_TRUE(products.load_file(TINWALL_SOURCE_DIR "/data/ini/shop/default_params.xml"));
    ASSERT_TRUE(pack.load_file(TINWALL_SOURCE_DIR "/data/ini/shop/descriptions/cardpack1.xml"));
    ASSERT_TRUE(offers.load_file(TINWALL_SOURCE_DIR "/data/ini/map/notifications/special_offers_list.xml"));
    const int packPrice =
        products.document_element().find_child_by_attribute("product", "name", "cardpack1").attribute("price").as_int();
    int packCards = 0;
    // The cards of a pack are listed as rarity:count, with commas between; "1:3,2:1" would add up
    // to 4 cards.
    std::istringstream rarities(pack.select_node("//paramcollection/cards").node().text().get());
    for (std::string rarity; std::getline(rarities, rarity, ',');) {
        packCards += std::stoi(rarity.substr(rarity.find(':') + 1));
    }
    // With no cards counted, the upper price limit below would hold for every offer.
    ASSERT_GT(packCards, 0);

    pugi::xml_document collection;
    ASSERT_TRUE(collection.load_file(TINWALL_SOURCE_DIR "/data/ini/cards/cards.xml"));
    std::map<std::string, int> cardPrices;
    std::map<int, int> cheapestOfRarity;
    // Takes each element with both a name and a cost, at whatever depth it stands.
    for (const pugi::xpath_node found : collection.select_nodes("//*[@name][@cost]")) {
        const pugi::xml_node card = found.node();
        const int cost = card.attribute("cost").as_int();
        cardPrices[card.attribute("name").value()] = cost;
        const int rarity = card.attribute("rarity").as_int();
        // The first card of a rarity is compared with itself, since operator[] would otherwise
        // start the minimum at 0.
        cheapestOfRarity[rarity] = std::min(cheapestOfRarity.contains(rarity) ? cheapestOfRarity[rarity] : cost, cost);
    }

    std::vector<std::string> offerKeys;
    // Goes through the offers of all groups, since the element's name is the group.
    for (const pugi::xml_node offer : offers.document_element().children()) {
        int gold = 0;
        int cards = 0;
        for (const pugi::xml_node item : offer.children("item")) {
            (std::string_view(item.attribute("type").value()) == "gold" ? gold : cards) +=
                item.attribute("count").as_int();
        }
        EXPECT_EQ(gold, 0) << offer.attribute("sysname").value() << " gives gold back for gold";
        const int net = offer.attribute("cost").as_int() - gold;
        const auto gives = [&] {
            return fmt::format("{} gives {} cards and {} gold for {}", offer.attribute("sysname").value(), cards, gold,
                               offer.attribute("cost").value());
        };
        // The prices per card are compared by multiplying across, which keeps to whole numbers. If
        // a pack sold 5 cards for 100, an offer of 3 cards would have to cost at least 30 here and
        // at most 60 below.
        EXPECT_GE(net * packCards * 2, cards * packPrice) << gives();
        // An offer without a quantity can be bought without limit and so has to meet the upper
        // price too.
        if (offer.attribute("quantity").as_int(std::numeric_limits<int>::max()) > 1) {
            EXPECT_LE(net * packCards, cards * packPrice) << gives();
        }
        // Nor does it cost as much as its cards bought one by one in the collection: a random card is worth the
        // cheapest card of its rarity.
        int worth = 0;
        for (const pugi::xml_node item : offer.children("item")) {
            const bool random = std::string_view(item.attribute("type").value()) == "random_card";
            const std::optional<int> price = random
                                                 ? priceOf(cheapestOfRarity, item.attribute("rarity").as_int())
                                                 : priceOf(cardPrices, std::string(item.attribute("sysname").value()));
            // Stops the test at a card or rarity that the collection does not price, because the
            // next line needs the value. A gold item has no card price and ends here too.
            ASSERT_TRUE(price) << gives();
            worth += item.attribute("count").as_int() * *price;
        }
        // Strictly less: an offer at the same price as its cards would save the player nothing.
        EXPECT_LT(net, worth) << gives() << ", worth " << worth << " one by one";
        offerKeys.emplace_back(offer.attribute("name").value());
    }

    for (const char* language : {"en", "de", "ru"}) {
        pugi::xml_document pack;
        ASSERT_TRUE(pack.load_file((TINWALL_SOURCE_DIR "/data/lang/" + std::string(language) + ".plist").c_str()));
        std::map<std::string, std::string> names;
        // In a plist each key is followed by its string as a sibling, so the text is read from the
        // next string element.
        for (pugi::xml_node key = pack.document_element().child("dict").child("key"); key;
             key = key.next_sibling("key")) {
            if (std::string_view(key.text().get()).ends_with("_name")) {
                std::string text = key.next_sibling("string").text().get();
                // Taken as unsigned char because tolower() is undefined for negative values, which
                // the bytes of non-English text can be.
                std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
                // Names are compared in lower case, so two that differ only in capitals count as
                // the same.
                names[key.text().get()] = text;
            }
        }
        for (const std::string& offerKey : offerKeys) {
            for (const auto& [key, text] : names) {
                // The offer's own entry is passed over. An offer name without a translation in
                // this language makes at() throw, which fails the test as well.
                EXPECT_TRUE(key == offerKey || text != names.at(offerKey))
                    << language << ": " << offerKey << " reads as " << key << ", \"" << text << "\"";
            }
        }
    }
}

} // namespace
