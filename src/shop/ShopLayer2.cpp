/*
 * Runs the shop window: it turns prices, item costs and the pending gift into macros, loads the
 * layout with them, and maps the layout's button descriptions to actions. The macros must be set
 * before the load, and the tabs can be filled in only after it. onEnter attaches what follows live
 * state, namely the currency bar, the special offer and a watch on the gold, and onExit lets go of
 * it. Buying an item or taking a gift changes the balance and the saved data in one transaction.
 */
#include "shop/ShopLayer2.h"

#include "engine/base/WeakPtr.h"
#include "engine/scene/Director.h"
#include "platform/Utils.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/ScoreLayer.h"
#include "playerdata/UserData.h"
#include "shop/SpecialOfferNode.h"
#include "zb/Config.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/Documents.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kGiftKey = "shopgift";
constexpr float kScrollSeconds = 0.5f;
const std::string kShortOfGoldForItem = "ini/dialogs/shop_gold.xml";

// Ties a gift's name, as the layout and the saved data spell it, to the currency it pays. The
// amount is the Dispatcher's value for the same name.
struct Gift {
    std::string_view name;
    kScore kind;
};
constexpr std::array kGifts{Gift{"gift_gold", kScore::Gold}, Gift{"gift_gear", kScore::Gear},
                            Gift{"gift_ticket", kScore::Ticket}};

} // namespace

bool ShopLayer2::init(int layoutIndex, int tab) {
    if (!BlurredLayer::init()) {
        return false;
    }
    initBlockLayer("other::loading.png");
    setDisapparanceOnBackButton(true);
    // This call and the next two set macros that outlast the load, unlike the prices below, which
    // are there only for this layout.
    loadDefaultValues();
    checkGifts();
    xmlLoader::macros::set("internet_enabled", toStr(Utils::isInternetAvailable()));
    {
        std::vector<std::pair<std::string, std::string>> prices;
        for (const auto& [name, product] : Dispatcher::shared().getProducts()) {
            prices.emplace_back(name + "_cost", product.price);
            // So that a video's offer says how much it pays.
            prices.emplace_back(name + "_value", toStr(videoAmount(name)));
        }
        // Must stay in scope until load returns. A product NAME priced at 300 is then "300" to the
        // layout wherever it writes the macro NAME_cost.
        const xmlLoader::macros::Temporal macros(prices);
        load(fmt::format("ini/shop/layer{}.xml", layoutIndex));
    }
    // Needs the loaded tabs, whose items hold the count labels.
    setBonusesCount();
    openTab(tab);
    arrangeScrollMenu();
    return true;
}

void ShopLayer2::onEnter() {
    BlurredLayer::onEnter();
    // A battle's shop names a bar with the battle's gears, which it sells.
    _scoreLayer = ScoreLayer::showAbove(*this, getParamCollection().get("path_scorelayer", ScoreLayer::kDefaultLayout));
    SpecialOfferNode::instance()->onEnter(
        this, [this] { onTimeTick(); }, [this](bool active) { onStateChanged(active); });
    // Applies the offer's present state at once, rather than waiting for its next change.
    onStateChanged(SpecialOfferNode::instance()->isActive());
    updateScroll();
    fetchItems();
    showWhatGoldBuys();
    // The callback holds a bare pointer to the shop, so onExit must end the subscription. The call
    // before it paints the plates for the gold the player enters with.
    _goldWatch = ScoreCounter::shared().observer(kScore::Gold).subscribe([this](int) { showWhatGoldBuys(); });
    scheduleUpdate();
}

void ShopLayer2::onExit() {
    _goldWatch = Subscription();
    SpecialOfferNode::instance()->onExit(this);
    unscheduleUpdate();
    BlurredLayer::onExit();
    ScoreLayer::takeAway(_scoreLayer);
}

// Each prefix picks an action and the rest of the description is its argument: "item:NAME" buys
// NAME. The lambdas copy the argument, since the local string is gone by the time a button is
// pressed. A description with none of these prefixes goes to the base class.
MenuCallback ShopLayer2::get_callback_by_description(const std::string& description) {
    std::string argument;
    if (startsWith(description, "video:", argument)) {
        return [this, argument](engine::Ref* sender) { video(argument, this, sender); };
    }
    if (startsWith(description, "item:", argument)) {
        return [this, argument](engine::Ref*) { purchaseItem(argument); };
    }
    if (startsWith(description, "gift:", argument)) {
        return [this, argument](engine::Ref*) { gift(argument); };
    }
    if (startsWith(description, "opendesc:", argument)) {
        return [this, argument](engine::Ref*) { openProductDescription(argument); };
    }
    // The description's buy button, which lives on the scene beside the shop and may outlast it.
    if (startsWith(description, "cardpack_for_gems:", argument)) {
        return [shop = engine::WeakPtr<ShopLayer2>(this), argument](engine::Ref*) {
            if (const auto alive = shop.lock()) {
                alive->purchaseCardpack(argument);
            }
        };
    }
    if (description.starts_with("specialoffer:")) {
        return [this, group = description.substr(std::string_view("specialoffer:").size())](engine::Ref*) {
            purchaseSpecialOffer(group);
        };
    }
    return BlurredLayer::get_callback_by_description(description);
}

bool ShopLayer2::setProperty(const std::string& name, const std::string& value) {
    if (name == "useDialog" || name == "usedialog") {
        // Both the layout and the settings must agree: a layout that says true still gets no
        // dialog while "useDialogs" is off.
        _useDialog = strTo<bool>(value) && Config::shared().get<bool>("useDialogs");
        return true;
    }
    return BlurredLayer::setProperty(name, value);
}

// Switching is left to the layout's own events: tab 2 runs "showtab2".
void ShopLayer2::openTab(int tab) {
    runEvent("showtab" + toStr(tab));
}

// Tabs are numbered from 1, and the first one missing ends them; lastTab 0 walks them all.
void ShopLayer2::forEachTabItem(int lastTab, const std::function<void(zbMenuItem&)>& visit) {
    for (int tab = 1; lastTab == 0 || tab <= lastTab; ++tab) {
        engine::Node* menu = getChildByName("tab" + toStr(tab));
        if (!menu) {
            return;
        }
        // Only direct children are visited, and those that are not menu items are passed over.
        for (const auto& child : menu->getChildren()) {
            if (auto* item = dynamic_cast<zbMenuItem*>(child.get())) {
                visit(*item);
            }
        }
    }
}

// A thing priced in gold, in the catalogue under its own name or as the current offer, shows the grey plate of a button
// that cannot be used while the gold falls short. It can still be tapped: its description says so, and where more gold
// is to be had.
void ShopLayer2::showWhatGoldBuys() {
    const int gold = ScoreCounter::shared().getMoney(kScore::Gold);
    forEachTabItem(0, [gold](zbMenuItem& item) {
        const std::string price = findGoldPrice(item);
        engine::Node* plate = item.getChildByPath("content/buy/plate");
        engine::Node* shortPlate = item.getChildByPath("content/buy/plate_short");
        // An item without a gold price, or without both plates, keeps the look its layout gave it.
        if (price.empty() || !plate || !shortPlate) {
            return;
        }
        // The exact price is enough: 300 gold buys a thing that costs 300.
        const bool affordable = gold >= strTo<int>(price);
        plate->setVisible(affordable);
        shortPlate->setVisible(!affordable);
    });
}

ScrollMenu* ShopLayer2::getScrollMenu() {
    return getPartByParam<ScrollMenu>("path_scrollmenu");
}

void ShopLayer2::arrangeScrollMenu() {
    if (ScrollMenu* menu = getScrollMenu()) {
        menu->align(strTo<int>(getParamCollection().get("scrollmenu_columns", "999")));
    }
}

// Every tab's menu, so that items hidden by the layout leave no gap on any tab.
void ShopLayer2::updateScroll() {
    const ParamCollection& params = getParamCollection();
    // Without this parameter the columns set by arrangeScrollMenu stay as they are.
    if (!params.isExist("scrollmenu_auto_align")) {
        return;
    }
    // Any value other than "horizontal" aligns the menus the other way.
    const bool horizontal = params.get("scrollmenu_auto_align") == "horizontal";
    const float spacing = strTo<float>(params.get("scrollmenu_auto_align_offset", "10"));
    ScrollMenu* main = getScrollMenu();
    // The main menu may itself be one of the tabs; the flag keeps it from being aligned a second
    // time below.
    bool isMainATab = false;
    for (int tab = 1; engine::Node* node = getChildByName("tab" + toStr(tab)); ++tab) {
        if (auto* menu = dynamic_cast<ScrollMenu*>(node)) {
            menu->align(horizontal, spacing);
            isMainATab = isMainATab || menu == main;
        }
    }
    if (main && !isMainATab) {
        main->align(horizontal, spacing);
    }
}

// Realigns only when the visibility really changes; a missing menu or item is ignored.
void ShopLayer2::changeVisibleForProduct(const std::string& name, bool visible) {
    ScrollMenu* menu = getScrollMenu();
    engine::Node* item = menu ? menu->getChildByName(name) : nullptr;
    if (item && item->isVisible() != visible) {
        item->setVisible(visible);
        updateScroll();
    }
}

// Brings the item to the left edge of the menu's window.
void ShopLayer2::scrollToItem(const std::string& name) {
    ScrollMenu* menu = getScrollMenu();
    engine::Node* item = menu ? menu->getItemByName(name) : nullptr;
    if (!item) {
        return;
    }
    const engine::Rect box = item->getBoundingBox();
    menu->scrollMoved(engine::Vec2(-box.origin.x - box.size.width, 0), true, kScrollSeconds);
}

// Bonus items are keyed by the element's tag name, not by an attribute. The "default" attribute
// becomes the number under which UserData counts the item, so a wrong one there would credit
// another item. The table is cleared first, so a repeated call keeps no entry that has left the
// document.
void ShopLayer2::loadDefaultValues() {
    _bonusItems.clear();
    const auto document = xmlLoader::loadDoc("ini/bonusitems.xml");
    for (const pugi::xml_node element : document->document_element().children()) {
        if (element.type() != pugi::node_element) {
            continue;
        }
        BonusItem& item = _bonusItems[element.name()];
        item.cost = element.attribute("cost").as_int();
        item.number = element.attribute("default").as_int();
        xmlLoader::macros::set(std::string(element.name()) + "_cost", toStr(item.cost));
    }
}

// The table only translates the name into a number; the count itself is the player's saved one. An
// unknown name counts as 0.
int ShopLayer2::getBonusCount(const std::string& name) const {
    const auto item = _bonusItems.find(name);
    return item == _bonusItems.end() ? 0 : UserData::shared().bonusitem_count(item->second.number);
}

// An item opts in by its parameter "pathto_count", the path from the item to its label. Its node
// name must match a bonus item's: with three owned the label reads "x3", and an unknown name reads
// "x0".
void ShopLayer2::setBonusesCount() {
    forEachTabItem(0, [this](zbMenuItem& item) {
        const std::string path = item.getParamCollection().get("pathto_count");
        if (auto* label = path.empty() ? nullptr : item.getChildByPath<Text>(path)) {
            label->setString("x" + toStr(getBonusCount(item.getName())));
        }
    });
}

// An unknown name does nothing. Otherwise the item is bought when the gold covers its cost, and if
// not the player is led to the first tab, after a question when dialogs are in use.
void ShopLayer2::purchaseItem(const std::string& name) {
    const auto found = _bonusItems.find(name);
    if (found == _bonusItems.end()) {
        return;
    }
    const BonusItem item = found->second;
    if (ScoreCounter::shared().getMoney(kScore::Gold) >= item.cost) {
        {
            // The item and its payment belong to one transaction with a single save, so that
            // neither is stored without the other.
            const UserData::Transaction transaction;
            UserData::shared().bonusitem_add(item.number, 1);
            ScoreCounter::shared().subMoney(kScore::Gold, item.cost, true, "itemshop." + name);
            UserData::shared().save();
        }
        // The labels are refreshed after the count has changed, and before the layout hears of the
        // purchase.
        setBonusesCount();
        runEvent("bonusitem_purchased_" + name);
        return;
    }
    if (!_useDialog) {
        openTab(1);
        return;
    }
    // The answer may come after the shop has gone, so the callback holds it weakly. Only a yes
    // from the player opens the tab.
    DialogLayer::createAndRun(kShortOfGoldForItem, [shop = engine::WeakPtr<ShopLayer2>(this)](bool yes) {
        if (const auto alive = shop.lock(); alive && yes) {
            alive->openTab(1);
        }
    });
}

// A gift is pending while its name is saved under "shopgift"; the layout shows it by the macro NAME_actived, which
// every gift has.
void ShopLayer2::checkGifts() {
    const std::string pending = UserData::shared().get_string(kGiftKey);
    // With "gift_gear" pending, the gear's macro becomes true and those of gold and tickets false,
    // which also wipes what an earlier shop left set.
    for (const Gift& gift : kGifts) {
        xmlLoader::macros::set(std::string(gift.name) + "_actived", toStr(gift.name == pending));
    }
    // Covers a pending name that is not in the table above; for one that is, it repeats the same
    // value.
    xmlLoader::macros::set(pending + "_actived", toStr(!pending.empty()));
}

// Pays only a pending gift, so that a second tap while the shop closes pays nothing.
void ShopLayer2::gift(const std::string& name) {
    const auto found = std::ranges::find(kGifts, name, &Gift::name);
    // The name must be both in the table and the one pending. Paying, clearing the saved name and
    // saving share a transaction, so a gift cannot be paid and still be pending on disk.
    if (found != kGifts.end() && UserData::shared().get_string(kGiftKey) == name) {
        const UserData::Transaction transaction;
        ScoreCounter::shared().addMoney(found->kind, Dispatcher::shared().getValue(name), true, "shop");
        UserData::shared().write(kGiftKey, std::string());
        xmlLoader::macros::set(name + "_actived", toStr(false));
        UserData::shared().save();
    }
    // The shop closes whether or not anything was paid.
    disappearance();
}
