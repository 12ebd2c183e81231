#include "shop/ProductDescriptionLayer.h"

#include "cards/CardpackOpeningNode.h"
#include "engine/actions/Instants.h"
#include "playerdata/PriceButton.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/ScoreLayer.h"
#include "shop/ShopLayer2.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/Language.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/XmlLoader.h"

#include <array>

namespace {

struct RarityKey {
    std::string_view key;
    int rarity;
};
constexpr std::array kRarityKeys{RarityKey{"common", 0}, RarityKey{"uncommon", 1}, RarityKey{"rare", 2},
                                 RarityKey{"epic", 3}};
// A drawn card comes at level 1 or 2.
constexpr int kHighestDrawnLevel = 2;

} // namespace

void ProductDescriptionLayer::open(SmartScene* scene, const std::string& product, const std::string& price,
                                   NodeExt* seller, const std::string& currencyBar) {
    IntrusivePtr<ProductDescriptionLayer> description;
    {
        const xmlLoader::macros::Temporal macros{{"gemscost", price}};
        const xmlLoader::ScopedDirectory booking(seller);
        description = create(product);
    }
    if (scene && description) {
        description->_currencyBarLayout = currencyBar;
        scene->pushLayer(description, true);
    }
}

void ProductDescriptionLayer::onEnter() {
    BlurredLayer::onEnter();
    if (!_currencyBarLayout.empty()) {
        // A frame later: the screen beneath takes its own bar away only once this one covers it.
        runAction(engine::make<engine::CallFunc>(
            [this] { _currencyBar = ScoreLayer::showAbove(*this, _currencyBarLayout); }));
    }
}

// The bar goes first: leaving lets the screen beneath run again, and it shows its own bar only where there is none.
void ProductDescriptionLayer::onExit() {
    ScoreLayer::takeAway(_currencyBar);
    BlurredLayer::onExit();
}

ProductDescriptionLayer* ProductDescriptionLayer::findOpen(SmartScene* scene) {
    return scene ? dynamic_cast<ProductDescriptionLayer*>(scene->getChildByName(kName)) : nullptr;
}

std::optional<std::vector<SameCards>> ProductDescriptionLayer::closeOpen(SmartScene* scene) {
    ProductDescriptionLayer* description = findOpen(scene);
    if (!description) {
        return std::nullopt;
    }
    std::vector<SameCards> cards = description->getCards();
    // Were it to leave slowly, the window pushed next would stop it half gone, and it would stay behind that one.
    description->removeFromParent();
    return cards;
}

bool ProductDescriptionLayer::init(const std::string& pack) {
    if (!BlurredLayer::init()) {
        return false;
    }
    load("ini/shop/descriptions/" + pack + ".xml");
    showWhetherGoldCovers();
    setName(kName);
    setDisapparanceOnBackButton(true);
    loadCards();
    const ParamCollection counts(getParamCollection().get("cards"));
    for (const auto& [key, count] : counts) {
        const auto found = std::ranges::find(kRarityKeys, key, &RarityKey::key);
        if (found != kRarityKeys.end()) {
            generateCards(found->rarity, strTo<int>(count));
        }
    }
    return true;
}

// Short of the price, the buy button wears the grey of a button that cannot be used, and the note under it says how
// much gold is missing. It still answers a press: with the question of where more gold is to be had. With the gold to
// pay, the note under it says what will be left, so that a purchase does not leave the player short of something else
// by surprise; when that is less than the next padlock on the map takes, the note says so, before he meets the padlock.
void ProductDescriptionLayer::showWhetherGoldCovers() {
    const int cost = getCost();
    if (auto* buy = getChildByPath<zbMenuItem>("window/menu/buy")) {
        showWhetherMoneyCovers(*buy, kScore::Gold, cost);
    }
    auto* left = getChildByPath<Text>("window/left");
    if (!left) {
        return;
    }
    const int kept = ScoreCounter::shared().getMoney(kScore::Gold) - cost;
    if (kept < 0) {
        left->setVerbatim(describeGoldMissing(cost));
    } else if (const std::string padlock = ShopLayer2::describePadlockAfter(kept); !padlock.empty()) {
        left->setVerbatim(padlock);
    } else {
        const Language& language = Language::shared();
        left->setVerbatim(formatText(language.string("shop_gold_left"), language.number(kept)));
    }
}

int ProductDescriptionLayer::getCost() const {
    return strTo<int>(getParamCollection().get("gemscost"));
}

void ProductDescriptionLayer::loadCards() {
    _candidates.emplace(CardPool::isForSale, Card::kCollectibleTypes);
}

void ProductDescriptionLayer::generateCards(int rarity, int count) {
    if (!_candidates) {
        loadCards();
    }
    for (SameCards& cards : _candidates->drawCopies(rarity, count, kHighestDrawnLevel)) {
        _cards.push_back(std::move(cards));
    }
}

bool ShowProductLayer::init(const std::string& product, std::vector<SameCards> cards) {
    if (!LayerExt::init()) {
        return false;
    }
    const auto opening = CardpackOpeningNode::createFromFile();
    if (!opening) {
        return false;
    }
    addChild(opening);
    // The opening builds up to its best card, rather than peaking at the first.
    orderRarestLast(cards);
    opening->loadData(product.ends_with('1') ? "green" : "gold", std::move(cards), [this] { disappearance(); });
    setDisapparanceOnBackButton(true);
    return true;
}
