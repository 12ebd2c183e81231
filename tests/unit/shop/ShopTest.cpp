/*
 * Exercises ShopLayer2 from opening to payment, mostly over small XML sheets that the Shop fixture
 * writes before a shop is created. A test sets the gold, opens a shop, presses through callbacks
 * or direct calls, lets frames pass, and then reads the outcome from ScoreCounter, UserData, the
 * scene's children or the save file. A card pack can be bought only while its description is open,
 * since the description draws the cards that the purchase hands over. Gold, user data and language
 * live in singletons, so tests that loop over a table set them afresh for each row and remove the
 * layers of the row before.
 */
#include "shop/ShopLayer2.h"

#include "cards/CardpackOpeningNode.h"
#include "cards/CardsController.h"
#include "engine/input/EventDispatcher.h"
#include "platform/AdServices.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/ScoreEntityNode.h"
#include "playerdata/UserData.h"
#include "shop/ProductDescriptionLayer.h"
#include "unit/platform/PlatformTest.h"
#include "zb/NodeUtils.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/Language.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/Text.h"
#include "zb/xml/Documents.h"
#include "zb/xml/Macros.h"

#include <fstream>
#include <numeric>
#include <sstream>

using testing::HasSubstr;
using testing::Not;

namespace {

// A shop of layout 7 over the shipped cards: a bonus item "potion" for 30 gold with its stock at "count", and the
// pack "cardpack9" of three common cards for 100 gold, with an item of its own beside one that the catalogue lacks.
// Each tab shows itself, and hides the other.
class Shop : public PlatformTest {
protected:
    Shop() {
        loadSheets();
        // Rewarded videos go through appodeal, and the canned answer below reports one as
        // available, so that playVideo can stand in for its start and finish.
        AdsPlugin::shared().use(Type::rewardedVideo, Service::appodeal);
        _answers["AdsPlugin.isVideoAvailabled"] = true;
        // free_gear pays the 5 that the video test expects for gear. The 10 gold expected there is
        // not the figure for free_gold, which is 0 here.
        write("ini/shop/default_params.xml", R"(<products><product name="cardpack9" price="100"/>
            <product name="free_gear" value="5"/><product name="free_gold" value="0"/>
            <product name="gift_gear" value="40"/></products>)");
        write("ini/bonusitems.xml", R"(<bonusitems><potion cost="30" default="3"/></bonusitems>)");
        write("ini/shop/descriptions/cardpack9.xml", R"(<node><paramcollection><cards>common:3</cards></paramcollection>
            </node>)");
        // cardpack2 has no price in the product sheet above, which makes it the item that the
        // catalogue lacks. Each pack carries two plates, of which the short one starts hidden.
        write("ini/shop/layer7.xml", R"(<node name="shop"><paramcollection><path_scrollmenu>tab1</path_scrollmenu>
            </paramcollection>
            <node type="scrollmenu" name="tab1" cols="9" gridsize="100x-100"><items>
                <i name="potion"><paramcollection><pathto_count>count</pathto_count></paramcollection>
                    <node type="label" name="count"/></i>
                <i name="cardpack2"><node type="node" name="content"><node type="node" name="buy"><node type="node" name="plate"/>
                    <node type="node" name="plate_short" visible="no"/></node></node></i>
                <i name="cardpack9"><node type="node" name="content"><node type="node" name="buy"><node type="node" name="plate"/>
                    <node type="node" name="plate_short" visible="no"/></node></node></i></items></node>
            <node type="scrollmenu" name="tab2" visible="no"/>
            <events>
                <event name="showtab1"><setproperty target="tab1" property="visible" value="yes"/>
                    <setproperty target="tab2" property="visible" value="no"/></event>
                <event name="showtab2"><setproperty target="tab1" property="visible" value="no"/>
                    <setproperty target="tab2" property="visible" value="yes"/></event>
            </events></node>)");
    }

    // Returns a plain pointer that the scene keeps alive. A test that closes the shop and then
    // still asks it something must hold its own IntrusivePtr.
    ShopLayer2* open(int tab = 1) {
        const auto shop = ShopLayer2::create(7, tab);
        _scene->pushLayer(shop);
        pass(0.5f);
        return shop.get();
    }

    static bool showsTab(ShopLayer2& shop, int tab) { return shop.getChildByName("tab" + toStr(tab))->isVisible(); }
    static int gold() { return ScoreCounter::shared().getMoney(kScore::Gold); }
    static void setGold(int gold) { ScoreCounter::shared().setMoney(kScore::Gold, gold, true); }
    // Adds up the copies owned of each listed card at its listed level, so the difference before
    // and after a purchase is the number of cards handed over.
    static int copies(const std::vector<SameCards>& cards) {
        return std::accumulate(cards.begin(), cards.end(), 0, [](int sum, const SameCards& same) {
            return sum + CardsController::shared().getCard(same.name)->getCopies(same.level);
        });
    }
    // Looks only at the scene's direct children, where pushed layers sit.
    bool isDialogShown() const {
        return std::ranges::any_of(_scene->getChildren(),
                                   [](const auto& child) { return dynamic_cast<DialogLayer*>(child.get()); });
    }
    // Reads the file itself and not the values in memory, so a test can tell what has reached the
    // disk at a given moment.
    std::string readSaveFile() const { return (std::stringstream() << std::ifstream(getSavePath()).rdbuf()).str(); }

    // Plays the ad service's part: the start, the end with its verdict, and then enough game time
    // for the reward to be handled.
    void playVideo(bool watched) {
        appodeal::nativeStartVideo();
        appodeal::nativeFinishedVideo(watched);
        pass(1.1f);
    }
};

TEST_F(Shop, APackGivesTheCardsItsDescriptionDrewAndTheyReachTheDiskWithThePayment) {
    setGold(100);
    ShopLayer2* shop = open();
    shop->openProductDescription("cardpack9");
    pass(0.5f);
    auto* description = dynamic_cast<ProductDescriptionLayer*>(_scene->getChildByName("product_description_layer"));
    ASSERT_TRUE(description);
    // A copy taken now, because the description is gone after the purchase and its draw is what
    // the bought cards are compared with.
    const std::vector<SameCards> drawn = description->getCards();
    EXPECT_EQ(
        std::accumulate(drawn.begin(), drawn.end(), 0, [](int sum, const auto& same) { return sum + same.count; }), 3);
    const int before = copies(drawn);

    std::string whenPaying;
    // The observer runs at the moment the gold changes and keeps the save file as it stood then.
    const Subscription watch =
        ScoreCounter::shared().observer(kScore::Gold).subscribe([&](int) { whenPaying = readSaveFile(); });
    shop->purchaseCardpack("cardpack9");
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(copies(drawn), before + 3);
    // When the gold drops, the disk must not yet show it at 0. Otherwise a stop at that point
    // would leave the player charged without the cards.
    EXPECT_THAT(whenPaying, Not(HasSubstr(R"(<scores_1 value="0")")));
    EXPECT_THAT(readSaveFile(), HasSubstr(R"(<scores_1 value="0")"));
    // After the purchase the file holds both halves, the empty purse and the collection exactly as
    // UserData has it.
    EXPECT_THAT(readSaveFile(), HasSubstr(UserData::shared().get_string("cards_collection")));

    // The description has gone: another press buys nothing.
    shop->purchaseCardpack("cardpack9");
    EXPECT_EQ(copies(drawn), before + 3);
    EXPECT_EQ(gold(), 0);
}

TEST_F(Shop, APackShortOfGoldOrWithoutItsDescriptionChangesNothing) {
    // One short of the price of 100, so the purchase fails by the smallest margin.
    setGold(99);
    ShopLayer2* shop = open();
    // With no description open there is no draw to hand over, so the call ends without even asking
    // about gold.
    shop->purchaseCardpack("cardpack9");
    EXPECT_FALSE(isDialogShown());

    shop->openProductDescription("cardpack9");
    pass(0.5f);
    const std::string collection = UserData::shared().get_string("cards_collection");
    shop->purchaseCardpack("cardpack9");
    pass(0.5f);
    // With the description open the same call gets as far as the price and puts up the question
    // about more gold.
    EXPECT_TRUE(isDialogShown());
    EXPECT_EQ(gold(), 99);
    EXPECT_EQ(UserData::shared().get_string("cards_collection"), collection);
    // The question is the one window: the description does not wait behind it, half gone, to come back after.
    EXPECT_TRUE(std::ranges::none_of(_scene->getChildren(), [](const auto& child) {
        return dynamic_cast<ProductDescriptionLayer*>(child.get()) != nullptr;
    }));
}

// The opening of a bought pack builds up to its rarest card, whatever order the cards were drawn in.
TEST_F(Shop, ABoughtPackOpensWithItsRarestCardLast) {
    write("ini/shop/descriptions/cardpack9.xml", R"(<node><paramcollection><cards>common:3,uncommon:1</cards>
        </paramcollection></node>)");
    // Makes the loader read the rewritten description and not a copy it may have parsed before.
    xmlLoader::flushDocumentCache();
    setGold(100);
    ShopLayer2* shop = open();
    shop->openProductDescription("cardpack9");
    pass(0.5f);
    shop->purchaseCardpack("cardpack9");
    pass(1);
    // The opening sits one level down, inside one of the scene's layers. It is held here so that
    // it can still be asked for its text after the taps.
    IntrusivePtr<CardpackOpeningNode> opening;
    for (const auto& layer : _scene->getChildren()) {
        for (const auto& child : layer->getChildren()) {
            if (auto* found = dynamic_cast<CardpackOpeningNode*>(child.get())) {
                opening = IntrusivePtr<CardpackOpeningNode>(found);
            }
        }
    }
    ASSERT_TRUE(opening);
    // A common draw of three is one card's three copies: two cards to show.
    std::vector<std::string> rarities;
    for (int tap = 0; tap < 2; ++tap) {
        // A tap is a press and a release. The second that follows lets the card turn before its
        // rarity is read.
        engine::events().dispatchTouch(engine::TouchPhase::Began, {});
        engine::events().dispatchTouch(engine::TouchPhase::Ended, {});
        pass(1);
        rarities.push_back(opening->getChildByPath<Text>("main/details/rarity")->getString());
    }
    // The sheet's "uncommon" is shown to the player as "Rare", and it comes second although three
    // commons were drawn with it.
    EXPECT_EQ(rarities, (std::vector<std::string>{"Common", "Rare"}));
}

// While a pack's description asks, the gold that it costs is in sight above it.
TEST_F(Shop, ThePacksDescriptionKeepsTheGoldInSight) {
    ShopLayer2* shop = open();
    ASSERT_TRUE(_scene->getChildByName("scorelayer"));
    shop->openProductDescription("cardpack9");
    pass(0.5f);
    auto* description = _scene->getChildByName("product_description_layer");
    ASSERT_TRUE(description);
    // Looked up again after the description opens, since the bar may not be the same node as
    // before.
    engine::Node* bar = _scene->getChildByName("scorelayer");
    ASSERT_TRUE(bar);
    EXPECT_GT(bar->getLocalZOrder(), description->getLocalZOrder());

    description->removeFromParent();
    pass(0.5f);
    bar = _scene->getChildByName("scorelayer");
    ASSERT_TRUE(bar);
    // Exactly one bar may remain once the description has gone; a second would lie over the first.
    EXPECT_EQ(std::ranges::count_if(_scene->getChildren(),
                                    [](const auto& child) { return child->getName() == "scorelayer"; }),
              1);
    EXPECT_GT(bar->getLocalZOrder(), shop->getLocalZOrder());
}

// A pack that the gold does not cover shows the grey plate, and the green one again once it does.
TEST_F(Shop, APackBeyondTheGoldShowsAGreyPlate) {
    setGold(99);
    ShopLayer2* shop = open();
    engine::Node* plate = getNodeByPath(shop, "tab1/cardpack9/content/buy/plate");
    engine::Node* grey = getNodeByPath(shop, "tab1/cardpack9/content/buy/plate_short");
    ASSERT_TRUE(plate && grey);
    EXPECT_FALSE(plate->isVisible());
    EXPECT_TRUE(grey->isVisible());

    // The open shop follows the gold at once, with no frame in between: at exactly the price the
    // pack counts as affordable.
    setGold(100);
    EXPECT_TRUE(plate->isVisible());
    EXPECT_FALSE(grey->isVisible());
    // An item that the catalogue does not price keeps its plate.
    EXPECT_TRUE(getNodeByPath(shop, "tab1/cardpack2/content/buy/plate")->isVisible());
}

// The note under a pack's buy button says what the gold comes to, and warns when that falls short of the next padlock
// that the map still holds shut; a padlock already opened, or none left, leaves the plain note. Short of the price, it
// says how much is missing.
TEST_F(Shop, ThePacksNoteWarnsWhenTheGoldLeftFallsShortOfTheNextPadlock) {
    // Places count from zero in the saved keys and from one in the text: the third entry has the
    // key location_locked_2_normal and is called level 3, the fifth is level 5.
    write("ini/map/locations.xml", R"(<node type="map_locations"><locations><l/><l/><l unlock="gold:150"/><l/>
        <l unlock="gold:600"/></locations></node>)");
    write("ini/shop/descriptions/cardpack9.xml", R"(<node><paramcollection><cards>common:3</cards>
        <gemscost>##gemscost##</gemscost></paramcollection>
        <node type="node" name="window"><node type="label" name="left"/></node></node>)");
    // The pack costs 100. From 250 gold 150 is left, which just opens the first padlock, so the
    // note is plain. From 249 only 149 is left and it warns. With that padlock open the next one,
    // at 600, is the measure, and 700 gold just reaches it.
    const struct {
        int gold;
        std::vector<std::string> opened;
        std::string note;
        const char* language = "en";
    } cases[] = {
        {250, {}, "You keep 150 gold after buying."},
        {249,
         {},
         "A padlock on the map shuts level 3 until you pay 150 gold. After buying you keep 149: not enough to open "
         "it."},
        {249,
         {"location_locked_2_normal"},
         "A padlock on the map shuts level 5 until you pay 600 gold. After buying you keep 149: not enough to open "
         "it."},
        {700, {"location_locked_2_normal"}, "You keep 600 gold after buying."},
        {101, {"location_locked_2_normal", "location_locked_4_normal"}, "You keep 1 gold after buying."},
        {45, {}, "You need 55 more gold."},
        {99, {"location_locked_2_normal"}, "You need 1 more gold."},
        // Russian counts gold in a form of its own for 1, 21 and so on: the figure comes after the word.
        {121, {"location_locked_2_normal", "location_locked_4_normal"}, "После покупки останется золота: 21.", "ru"},
    };
    for (const auto& [gold, opened, note, language] : cases) {
        Language::shared().set(language);
        for (const char* lock : {"location_locked_2_normal", "location_locked_4_normal"}) {
            // True means still shut, so the flag is set for each padlock that the row does not
            // list as opened.
            UserData::shared().write(lock, std::ranges::find(opened, lock) == opened.end());
        }
        setGold(gold);
        ShopLayer2* shop = open();
        shop->openProductDescription("cardpack9");
        pass(0.5f);
        engine::Node* description = _scene->getChildByName("product_description_layer");
        ASSERT_TRUE(description) << gold;
        const auto* left = getNodeByPath<Text>(description, "window/left");
        ASSERT_TRUE(left) << gold;
        EXPECT_EQ(left->getString(), note) << gold << " gold, " << opened.size() << " opened";
        // The shop and the description are removed separately, so that the next row finds its own
        // description by name and not this one.
        shop->removeFromParent();
        ProductDescriptionLayer::closeOpen(_scene);
        pass(0.5f);
    }
}

// The warning names the level and its price before the gold kept, which read as a share of the price when it came
// first, in German and Russian too.
TEST_F(Shop, ThePacksWarningNamesTheLevelAndItsPriceFirst) {
    write("ini/map/locations.xml", R"(<node type="map_locations"><locations><l/><l/><l unlock="gold:150"/></locations>
        </node>)");
    write("ini/shop/descriptions/cardpack9.xml", R"(<node><paramcollection><cards>common:3</cards>
        <gemscost>##gemscost##</gemscost></paramcollection>
        <node type="node" name="window"><node type="label" name="left"/></node></node>)");
    UserData::shared().write("location_locked_2_normal", true);
    const struct {
        const char *language, *note;
    } cases[] = {
        {"de", "Level 3 auf der Karte hat ein Schloss für 150 Gold. Nach dem Kauf bleiben dir 149: zu wenig dafür."},
        {"ru", "Замок уровня 3 на карте стоит 150 золота. После покупки останется 149 — не хватит, чтобы его открыть."},
    };
    for (const auto& [language, note] : cases) {
        Language::shared().set(language);
        // Leaves 149 after the pack, one short of the padlock's 150, so both languages must show
        // the warning.
        setGold(249);
        ShopLayer2* shop = open();
        shop->openProductDescription("cardpack9");
        pass(0.5f);
        const auto* left = getNodeByPath<Text>(_scene->getChildByName("product_description_layer"), "window/left");
        ASSERT_TRUE(left) << language;
        EXPECT_EQ(left->getString(), note) << language;
        shop->removeFromParent();
        ProductDescriptionLayer::closeOpen(_scene);
        pass(0.5f);
    }
    // The language is shared by the whole program, so it is put back for whatever runs next.
    Language::shared().set("en");
}

// The note under each item of the map's shop and the battle's stands on one line in German, where a word left over on
// a second line crowded the button under it.
TEST_F(Shop, EveryItemsNoteKeepsToOneLineInGerman) {
    // Prices are given for the packs and rewards of layouts 1 and 2, which the fixture does not
    // write itself. The sheet replaces the fixture's, hence the flush that follows.
    write("ini/shop/default_params.xml", R"(<products><product name="cardpack1" price="250"/>
        <product name="cardpack2" price="600"/><product name="free_gold" value="15"/>
        <product name="free_gear" value="50"/></products>)");
    xmlLoader::flushDocumentCache();
    Language::shared().set("de");
    const struct {
        int layout;
        int tab;
        const char* item;
    } items[] = {
        {1, 1, "tab1/cardpack1"}, {1, 1, "tab1/cardpack2"}, {1, 2, "tab2/free_gold"},
        {2, 2, "tab1/free_gear"}, {2, 2, "tab1/free_gold"},
    };
    for (const auto& [layout, tab, item] : items) {
        const auto shop = ShopLayer2::create(layout, tab);
        _scene->pushLayer(shop);
        pass(0.5f);
        auto* note = getNodeByPath<Text>(shop.get(), std::string(item) + "/content/note");
        ASSERT_TRUE(note) << item;
        const std::string text = note->getString();
        const float height = note->getContentSize().height;
        // A single letter can take only one line, so the label's height with it is the measure.
        // The height of the real note has to be read before this replaces it.
        note->setVerbatim("x");
        EXPECT_FLOAT_EQ(height, note->getContentSize().height) << layout << " " << item << ": " << text;
        shop->removeFromParent();
        pass(0.1f);
    }
    Language::shared().set("en");
}

// In a duel the shop's way back stays pressable beside a pack's description.
TEST_F(Shop, ClosingTakesThePacksDescriptionAlongAndItsBuyButtonThenBuysNothing) {
    // Keeps the shop in the scene under the description, so that both are there to be closed
    // together.
    _scene->setPushMode(PushLayerMode::NeverExclusive);
    setGold(100);
    ShopLayer2* shop = open();
    shop->openProductDescription("cardpack9");
    pass(0.5f);
    ASSERT_TRUE(_scene->getChildByName("product_description_layer"));
    // Taken while the pack can still be bought and pressed after the shop has left, as a late tap
    // would be. The callback must therefore cope with a shop that is no longer there.
    const MenuCallback buy = shop->get_callback_by_description("cardpack_for_gems:cardpack9");
    const std::string collection = UserData::shared().get_string("cards_collection");

    shop->disappearance();
    pass(1);
    EXPECT_FALSE(_scene->getChildByName("shop"));
    EXPECT_FALSE(_scene->getChildByName("product_description_layer"));
    buy(nullptr);
    pass(0.5f);
    EXPECT_EQ(gold(), 100);
    EXPECT_EQ(UserData::shared().get_string("cards_collection"), collection);
}

TEST_F(Shop, ABonusItemCostsItsGoldOrTurnsToTheFirstTab) {
    // Exactly the potion's price, so the first purchase empties the purse and the second cannot be
    // paid. Starting on tab 2 makes the turn to tab 1 visible.
    setGold(30);
    ShopLayer2* shop = open(2);
    auto* count = getNodeByPath<Text>(shop, "tab1/potion/count");
    ASSERT_TRUE(count);
    EXPECT_EQ(count->getString(), "x0");
    shop->purchaseItem("potion");
    EXPECT_EQ(count->getString(), "x1");
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(UserData::shared().bonusitem_count(3), 1);
    EXPECT_TRUE(showsTab(*shop, 2));

    // Short of gold, a bonus item turns the shop to its first tab, where a pack would put up a
    // question.
    shop->purchaseItem("potion");
    EXPECT_EQ(count->getString(), "x1");
    EXPECT_TRUE(showsTab(*shop, 1));
    EXPECT_FALSE(isDialogShown());
}

TEST_F(Shop, AQueryOpensTheShopOrTurnsTheOpenOne) {
    // An empty callback means that the query is not one for this shop: the first has another
    // number after "shop:", the second does not start with it.
    EXPECT_FALSE(ShopLayer2::dispatch_query("shop:1,index:7,tab:1"));
    EXPECT_FALSE(ShopLayer2::dispatch_query("item:shop:2,index:7"));

    // The query only yields a callback; calling that is what opens the shop.
    ShopLayer2::dispatch_query("shop:2,index:7,tab:2")(nullptr);
    pass(0.5f);
    auto* shop = dynamic_cast<ShopLayer2*>(_scene->getChildByName("shop"));
    ASSERT_TRUE(shop);
    EXPECT_TRUE(showsTab(*shop, 2));

    // A shop of layout 7 is already open, so the query's index 3 opens nothing. Only its tab
    // counts, and the count below proves that no second shop was pushed.
    ShopLayer2::dispatch_query("shop:2,index:3,tab:1")(nullptr);
    pass(0.5f);
    EXPECT_TRUE(showsTab(*shop, 1));
    EXPECT_EQ(std::ranges::count_if(_scene->getChildren(),
                                    [](const auto& child) { return dynamic_cast<ShopLayer2*>(child.get()); }),
              1);
}

// A battle keeps its pause high (z 1000), and its banner opens the shop above it.
TEST_F(Shop, TheCurrencyBarLiesAboveTheShopHoweverHighItIsPushed) {
    const auto pause = engine::make<engine::Layer>();
    pause->setLocalZOrder(1000);
    _scene->pushLayer(pause, true, false, true);
    ShopLayer2* shop = open();
    engine::Node* bar = _scene->getChildByName("scorelayer");
    ASSERT_TRUE(bar);
    EXPECT_GT(bar->getLocalZOrder(), shop->getLocalZOrder());
}

TEST_F(Shop, ScrollingToAMissingItemDoesNothing) {
    ShopLayer2* shop = open();
    // The name matches no item, so the scroll area must stay at its start.
    shop->scrollToItem("nothing");
    pass(1);
    EXPECT_EQ(shop->getScrollMenu()->getScrollAreaPos().x, 0);
}

TEST_F(Shop, AVideoPaysItsCurrencyOnceAndAnotherScreensVideoPaysNothing) {
    ShopLayer2* shop = open();
    const struct {
        std::string kind;
        kScore score;
        int paid;
    } cases[] = {{"gear", kScore::Gear, 5}, {"gold", kScore::Gold, 10}};
    for (const auto& [kind, score, paid] : cases) {
        const int before = ScoreCounter::shared().getMoney(score);
        shop->get_callback_by_description("video:" + kind)(nullptr);
        playVideo(true);
        EXPECT_EQ(ScoreCounter::shared().getMoney(score), before + paid) << kind;

        // A video shown by someone else ends through the same service calls. The shop must not
        // take that end for its own and pay a second time.
        RewardedVideo other;
        other.show(nullptr, "elsewhere", [](bool) {});
        playVideo(true);
        EXPECT_EQ(ScoreCounter::shared().getMoney(score), before + paid) << kind;
    }

    // The shop may close while the video plays; its result still pays.
    const int gold = Shop::gold();
    // The shop is closed between the request and the video's end, so the payment cannot depend on
    // the layer still being in the scene.
    ShopLayer2::video("gold", shop);
    shop->get_callback_by_description("close")(nullptr);
    pass(1);
    playVideo(true);
    // The class name is needed because the local variable gold hides the function.
    EXPECT_EQ(Shop::gold(), gold + 10);
}

TEST_F(Shop, AVideosGoldIsSeenFlyingFromItsButtonAndIsPaidOnce) {
    ShopLayer2* shop = open();
    const auto button = engine::Node::create();
    // The position is the lower left corner, so the middle lies at 300 + 50 and 200 + 20, the
    // point checked below.
    button->setPosition({300, 200});
    button->setContentSize({100, 40});
    _scene->addChild(button);
    // Collects the flying icons afresh at each call, since they come and go while the test runs.
    const auto icons = [this] {
        std::vector<const engine::Node*> found;
        for (const auto& child : _scene->getChildren()) {
            if (dynamic_cast<ScoreEntityNode*>(child.get())) {
                found.push_back(child.get());
            }
        }
        return found;
    };

    const int before = gold();
    ShopLayer2::video("gold", shop, button.get());
    appodeal::nativeStartVideo();
    appodeal::nativeFinishedVideo(true);
    // Steps single frames, for two seconds at most, and stops at the one that pays. The icons are
    // then still at their starting point, which a longer pass would miss.
    for (int frame = 0; frame < 120 && gold() == before; ++frame) {
        pass(1.f / 60);
    }
    EXPECT_EQ(gold(), before + 10) << "paid, and saved, at once";
    ASSERT_EQ(icons().size(), 8U) << "as many as the theatre's for 10";
    for (const engine::Node* icon : icons()) {
        EXPECT_EQ(icon->getPosition(), engine::Vec2(350, 220)) << "from the button's middle";
    }
    // Time enough for the icons to land and vanish. Their arrival must not add the 10 gold again.
    pass(3);
    EXPECT_TRUE(icons().empty());
    EXPECT_EQ(gold(), before + 10) << "the icons only show it";
}

TEST_F(Shop, ASavedValueStandsForTheCatalogues) {
    // The key is the prefix "purchased_value" joined to the product's name. The saved 25 wins over
    // the 5 in the sheet, and a product known to neither gives 0.
    UserData::shared().write("purchased_valuefree_gear", 25);
    EXPECT_EQ(ShopLayer2::Dispatcher::shared().getValue("free_gear"), 25);
    EXPECT_EQ(ShopLayer2::Dispatcher::shared().getValue("nothing"), 0);
    EXPECT_EQ(ShopLayer2::Dispatcher::shared().getPrice("cardpack9"), "100");
}

TEST_F(Shop, APendingGiftPaysOnceAndClosesTheShop) {
    // Written before the shop opens, because opening is what turns the pending gift into the
    // macros checked next. Only the gift named here becomes active.
    UserData::shared().write("shopgift", std::string("gift_gear"));
    const IntrusivePtr<ShopLayer2> shop(open());
    EXPECT_EQ(xmlLoader::macros::get("gift_gear_actived"), "yes");
    EXPECT_EQ(xmlLoader::macros::get("gift_gold_actived"), "no");
    const int gears = ScoreCounter::shared().getMoney(kScore::Gear);
    shop->gift("gift_gear");
    // The first call empties the saved gift, so this one finds nothing pending and the 40 gears
    // are paid once.
    shop->gift("gift_gear");
    EXPECT_EQ(ScoreCounter::shared().getMoney(kScore::Gear), gears + 40);
    EXPECT_EQ(UserData::shared().get_string("shopgift"), "");
    EXPECT_EQ(xmlLoader::macros::get("gift_gear_actived"), "no");
    pass(1);
    EXPECT_FALSE(shop->getParent());
}

// Derives from GameTest and not from Shop, so the layouts come from the game's own sheets and none
// of the small ones above are in play.
class ShippedShop : public GameTest {};

TEST_F(ShippedShop, OpensOnEveryTabTheGameAsksFor) {
    loadSheets();
    // The pairs are layout and tab. The shop is only created, not pushed, so this covers loading
    // the layout and finding its scroll menu.
    for (const auto& [layout, tab] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 2}, std::pair{2, 3}}) {
        const auto shop = ShopLayer2::create(layout, tab);
        ASSERT_TRUE(shop) << layout;
        EXPECT_EQ(shop->getName(), "shop");
        EXPECT_TRUE(shop->getScrollMenu()) << layout;
    }
}

// Every screen's question about gold that falls short says how much more it takes and what for, whatever it asked
// before; a question about something else, or gold that covers the price, keeps its own words.
TEST_F(Shop, TheQuestionForMoreGoldSaysHowMuchIsMissingAndWhatFor) {
    // The sheet gives the message a text of its own, which stays in the rows where no amount can
    // be named.
    write("ini/dialogs/short.xml", R"(<node><node type="node" name="window">
        <node type="label" name="message" text="cards_no_gold"/></node></node>)");
    // The amount is the price less the gold: 250 - 195 = 55, and 80 - 30 = 50. Gold equal to the
    // price counts as covering it, and a price of 0 names no amount, so both leave the sheet's
    // words alone. The texts use a no-break space after the number to keep it with its word.
    const struct {
        int gold;
        int price;
        std::string_view missingText;
        std::string message;
    } cases[] = {
        {195, 250, kGoldMissing, "You need 55 more gold. See how to get more?"},
        {195, 250, "shop_gold_missing_road", "You need 55\u00a0more gold to clear the road. See how to get more?"},
        {30, 80, "shop_gold_missing_duel",
         "You need 50\u00a0more gold for a duel, which asks you to hold\u00a080. See how to get more?"},
        {250, 250, "shop_gold_missing_road", "You need more gold for that. Visit the shop?"},
        {195, 0, "shop_gold_missing_road", "You need more gold for that. Visit the shop?"},
    };
    for (const auto& [gold, price, missingText, message] : cases) {
        setGold(gold);
        ShopLayer2::askToShopForMore("ini/dialogs/short.xml", price, missingText);
        pass(0.1f);
        // The question was pushed last, so it is the last child. It is removed at the end of the
        // row so that the next one is not mistaken for it.
        auto* dialog = dynamic_cast<DialogLayer*>(_scene->getChildren().back().get());
        ASSERT_TRUE(dialog) << price;
        const auto* text = getNodeByPath<Text>(dialog, "window/message");
        ASSERT_TRUE(text) << price;
        EXPECT_EQ(text->getString(), message) << gold << " gold for " << price;
        dialog->removeFromParent();
    }
}

} // namespace
