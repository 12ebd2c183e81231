#pragma once

#include "platform/RewardedVideo.h"
#include "playerdata/PriceButton.h"
#include "playerdata/ScoreLayer.h"
#include "zb/ObServer.h"
#include "zb/Singlton.h"
#include "zb/ui/BlurredLayer.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class ProductDescriptionLayer;
class ScrollMenu;
class SpecialOfferContainer;
class zbMenuItem;

// The shop: the layout "ini/shop/layerN.xml", whose tabs are the scroll menus "tab1", "tab2", ... of shop items, shown
// by its event lists "showtabN". It sells card packs for gold (first their description, then the opening of the cards
// drawn for it), bonus items for gold, and free currency for a video; it hands out a pending gift. While it is open it
// keeps a currency bar on the scene.
//
// The layout names its root "shop": a query finds an open shop by that name and turns it to another tab.
//
// Item buttons call "item:NAME", "gift:NAME", "opendesc:PACK", "cardpack_for_gems:PACK", "video:KIND" and
// "specialoffer:GROUP" (empty: "offer"). An item whose name holds "specialoffer" shows its group's offer (its
// parameter "special_offer_type") at "pathto_specialoffername", "pathto_cost", "pathto_timer", and each offer item k at
// the paths "pathto_item_icon", "pathto_item_desc", "pathto_item_background", "pathto_item_border",
// "pathto_item_count" and "pathto_item_count_border", which hold a %d for k; "item_border_image_template" holds a %d
// for a card's rarity. The scroll menu's item named "specialoffer" shows only while offers do. Layout parameters:
// "path_scrollmenu", "scrollmenu_columns" (999), "scrollmenu_auto_align" ("horizontal" for a row, other for a column)
// and "scrollmenu_auto_align_offset" (10). A bonus item may show its stock at its "pathto_count".
class ShopLayer2 final : public BlurredLayer {
public:
    // One thing for sale: what it costs, and how much of a currency it gives.
    struct Product {
        int value = 0;
        std::string price;
    };

    // A consumable of the battle, bought for gold. Its stock is kept in the save under its number.
    struct BonusItem {
        int cost = 0;
        int number = 0;
    };

    // The catalogue of "ini/shop/default_params.xml", read once. A name that is not there has price "" and value 0. A
    // value saved under "purchased_value" + name stands for the file's.
    class Dispatcher final : public Singlton<Dispatcher> {
    public:
        void onCreate() override;
        std::string getPrice(const std::string& name) const;
        int getValue(const std::string& name) const;
        const std::map<std::string, Product, std::less<>>& getProducts() const { return _products; }

    private:
        std::map<std::string, Product, std::less<>> _products;
    };

    ENGINE_CREATE(ShopLayer2)

    using BlurredLayer::init;
    bool init(int layoutIndex, int tab);

    // A callback for "shop:2,index:N,tab:M", which opens the shop, or turns the open one to the tab; empty for any
    // other text.
    static MenuCallback dispatch_query(const std::string& description);
    // Layout 1 on tab 1, scrolled to the card packs if asked.
    static void onOpenShop(bool scrollToCardPacks);
    // What a watched video for `product` ("free_gold", ...) pays.
    static int videoAmount(const std::string& product);
    // What every screen does when the player has too little of a currency: it asks with the yes/no question of that
    // layout, and yes shows where more is to be had (openForMore). Given the gold `price` that was short, the
    // question says how much more gold it takes, and in `missingText` (see describeGoldMissing) what it is for.
    static void askToShopForMore(const std::string& dialog, int price = 0, std::string_view missingText = kGoldMissing);
    // The shop's tab of free currency: the open shop turns to it, or layout 1 opens on it.
    static void openForMore();
    // Said where gold is spent on one tap or one question, while the `kept` gold that the spending leaves falls short
    // of the next padlock on the map: `text` formats the gold kept, the padlock's price and its level ("You keep %s
    // gold, short of the %s for the padlock of level %s."). Empty while the gold kept opens it, or no padlock waits.
    // It reads the map's file.
    static std::string describePadlockAfter(int kept, std::string_view text = kGoldLeftShortOfPadlock);
    static constexpr std::string_view kGoldLeftShortOfPadlock = "shop_gold_left_short_of_padlock";
    // What an offer of this `cost` is worth against its things bought one by one, for `worth` in all (see
    // SpecialOfferContainer::getWorthOneByOne), and what it saves when it is cheaper. Empty when nothing compares.
    static std::string describeOfferWorth(int cost, std::optional<int> worth);
    // Free "gold", "gear" or "ticket" for a video. The caller, which may be null, waits under its blocking layer.
    // What it pays is seen flying from the button pressed, if one is given, to the currency bar.
    static void video(const std::string& kind, LayerExt* caller, engine::Ref* button = nullptr);

    void onEnter() override;
    void onExit() override;
    MenuCallback get_callback_by_description(const std::string& description) override;
    // Adds "usedialog": whether too little gold for a bonus item asks first, by the setting "useDialogs".
    bool setProperty(const std::string& name, const std::string& value) override;
    using BlurredLayer::setProperty;

    void openTab(int tab);
    ScrollMenu* getScrollMenu();
    void scrollToItem(const std::string& name);
    void changeVisibleForProduct(const std::string& name, bool visible);

    int getBonusCount(const std::string& item) const;
    void purchaseItem(const std::string& item);
    void gift(const std::string& name);

    // The description lies over the shop, and in a duel, where nothing pushed stops what is under it, the shop's own
    // way back stays open beside it: closing, the shop closes its description too.
    void disappearance() override;
    void openProductDescription(const std::string& pack);
    void purchaseCardpack(const std::string& pack);

    void update(float dt) override;
    // Buys the current offer of the group; false when there is none, or too little gold.
    bool purchaseSpecialOffer(const std::string& group);

private:
    static void videoResult(bool watched, int kind, engine::Vec2 from);

    void loadDefaultValues();
    void checkGifts();
    void setBonusesCount();
    void showWhatGoldBuys();
    // What the item costs in gold: the current offer's price for an offer's item, else the catalogue's under the
    // item's name; empty when it has neither.
    static std::string findGoldPrice(const zbMenuItem& item);
    void arrangeScrollMenu();
    void updateScroll();
    void forEachTabItem(int lastTab, const std::function<void(zbMenuItem&)>& visit);

    void fetchItems();
    void fetchSpecialOfferItem(zbMenuItem& item);
    static void showOfferWorth(zbMenuItem& item, const SpecialOfferContainer& offer);
    void onTimeTick();
    void onStateChanged(bool active);
    void showWhatTheOfferLeaves();

    std::map<std::string, BonusItem, std::less<>> _bonusItems;
    IntrusivePtr<ScoreLayer> _scoreLayer; // the currency bar, when this shop had to add one
    Subscription _goldWatch;
    // The note under the first tab's things, in its own words, before an offer's words took its place.
    std::optional<std::string> _noteOwnWords;
    std::string _offerNoteSeen; // the gold and the offer that the note last told of
    bool _useDialog = false;
};
