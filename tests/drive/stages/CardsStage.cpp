// The card widgets with the game's services under them, but none of its screens: -stage cards. The buttons of
// tests/fixtures/cards/stage.xml put things on a table, and do what the screens would.

#include "app/GameApplication.h"
#include "app/Registration.h"
#include "cards/CardPortraits.h"
#include "cards/CardpackOpeningNode.h"
#include "cards/CardsController.h"
#include "cards/CardsStack.h"
#include "cards/UICardInfo.h"
#include "desktop/DesktopHost.h"
#include "drive/Stage.h"
#include "playerdata/ScoreCounter.h"
#include "playerdata/rewards/Reward.h"
#include "playerdata/rewards/UIReward.h"
#include "zb/Config.h"
#include "zb/text/Strings.h"
#include "zb/ui/BlurredLayer.h"
#include "zb/ui/ImageManager.h"
#include "zb/ui/SmartScene.h"
#include "zb/ui/Text.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>

namespace drive {
namespace {

using namespace engine;

// A card dropped above this line is played.
constexpr float kFieldBottom = 300;

CardsController& cards() {
    return CardsController::shared();
}

// Actions that lay out widgets start from clearTable, so one layout replaces another. The rest
// work on the shared controller, or on a layer above the table.
class CardTable final : public BlurredLayer {
public:
    // Looks up the word before the colon in _actions and passes on the last word, so "buy:archer"
    // runs buy with "archer". Without a colon both are the same word: "hand" receives "hand" and
    // ignores it. Unknown words fall through to the base class.
    MenuCallback get_callback_by_description(const std::string& description) override {
        std::vector<std::string> words;
        split(words, description, ':');
        const auto action = _actions.find(words.front());
        if (action == _actions.end()) {
            return BlurredLayer::get_callback_by_description(description);
        }
        return [run = action->second, argument = words.back()](Ref*) { run(argument); };
    }

private:
    using Name = const std::string&;

    void say(const std::string& text) { getPart<Text>("said")->setVerbatim(text); }

    Node& clearTable() {
        // The map goes first because its pointers do not keep the stacks alive. A gear handler
        // from an earlier hand then has nothing to loop over.
        _stacks.clear();
        getPart("table")->removeAllChildren();
        return *getPart("table");
    }

    void showFaces(Card::Type types) {
        Node& table = clearTable();
        int index = 0;
        for (const auto& [name, card] : cards().getCards(types)) {
            const auto widget = card.createUICard(0);
            // Seven cards to a row, filled downwards: index 8 is column 1 of row 1, at (300, 400).
            widget->setPosition(Vec2(110 + 190 * (index % 7), 640 - 240 * (index / 7)));
            // Marks the second card as new. The increment sits in the condition, so it happens for
            // every card.
            if (index++ == 1) {
                widget->setNewVisible();
            }
            table.addChild(widget);
        }
        _tap = cards().cardTapObserver.subscribe([](UICard* widget) { widget->runNewAnimation(); });
    }

    void dealHand() {
        Node& table = clearTable();
        for (const auto& [name, card] : cards().getDeck(Card::kBattleTypes)) {
            const auto stack = CardsStack::create(card);
            stack->setName("stack_" + name);
            // The size is read before this stack enters the map, so the first stands at x 100 and
            // the third at 280.
            stack->setPosition(Vec2(100 + 90 * _stacks.size(), 200));
            stack->checkEnabled();
            table.addChild(stack);
            // The table keeps the stack alive after the local pointer goes; the key is the bare
            // card name, without the "stack_" prefix.
            _stacks[name] = stack.get();
        }
        _tap = cards().cardTapObserver.subscribe([](UICard* widget) { widget->runEvent("showCancelIcon"); });
        _drop = cards().cardDragEndedObserver.subscribe([this](UICard* widget, Vec2 point) { play(*widget, point); });
        // A reported gear change rechecks the whole hand. The new amount is ignored, since
        // checkEnabled takes no argument.
        _gears = ScoreCounter::shared().observer(kScore::Gear).subscribe([this](int) {
            for (const auto& [name, stack] : _stacks) {
                stack->checkEnabled();
            }
        });
    }

    // A drop at exactly y 300 does nothing. For a played card the widget's name must be a key of
    // _stacks, as at throws on an unknown one, and by then the gears have been charged.
    void play(const UICard& widget, Vec2 point) {
        if (point.y > kFieldBottom) {
            ScoreCounter::shared().subMoney(kScore::Gear, widget.getCard()->getParameter<int>("cost"), false, "");
            _stacks.at(widget.getName())->decCardsCount(true);
            say("played " + widget.getName());
        }
    }

    // Of the cards in the setting "details", side by side.
    void showDetails() {
        Node& table = clearTable();
        std::vector<std::string> names;
        split(names, Config::shared().get("details"));
        for (const std::string& name : names) {
            const auto info = xmlLoader::load_node<UICardInfo>("ini/cards/card_info.xml");
            info->setName(name);
            // Children are counted before this panel is added, which puts the first at x 233 and
            // the second at 683.
            info->setPosition(Vec2(233 + 450 * table.getChildrenCount(), 440));
            info->setCardName(name);
            info->setNextLevel(true);
            info->build();
            table.addChild(info);
        }
    }

    void openPack() {
        const auto pack = CardpackOpeningNode::createFromFile();
        const auto layer = LayerExt::create();
        layer->addChild(pack);
        // The layer holds the pack, which is given this callback, so the layer is captured as a
        // raw pointer. An owning capture could form a cycle that keeps both alive.
        pack->loadData(
            "blue",
            {SameCards::of(*cards().getCard("tower_laser"), 1, 2), SameCards::of(*cards().getCard("archer"), 12)},
            [this, layer = layer.get()] {
                layer->removeFromParent();
                say("opened");
            });
        getSmartScene()->pushLayer(layer);
    }

    void showRewards() {
        Node& table = clearTable();
        const auto document = xmlLoader::loadDoc(TINWALL_SOURCE_DIR "/tests/fixtures/cards/rewards.xml");
        float x = 0;
        for (const pugi::xml_node element : document->document_element()) {
            const auto reward = Reward::loadReward(element);
            const auto big = UIReward::create(reward.get(), UIReward::Size::Big, true);
            const auto small = UIReward::create(reward.get(), UIReward::Size::Small, false);
            // Advances before use, so the first reward's column is at x 170 and the second's at
            // 340, with the big widget above the small one. Only the big one goes through open and
            // obtained.
            x += 170;
            big->setName(fmt::format("big_{}", element.name()));
            big->setPosition(x, 560);
            big->open();
            big->obtained();
            small->setName(fmt::format("small_{}", element.name()));
            small->setPosition(x, 300);
            table.addChild(big);
            table.addChild(small);
        }
    }

    static void toggleInDeck(Name name) {
        Card& card = *cards().getCard(name);
        card.setInDeck(!card.isInDeck());
        cards().processAchievementsOnChangeDeck();
        // Saving comes last, after the flag has changed and the achievements have been processed.
        cards().saveCards();
    }

    void collectUpgrade() {
        if (!cards().isCardUpgrading()) {
            say("idle");
        } else if (const int seconds = cards().getSecondsToCardUpgrade(); seconds > 0) {
            // Rounds up, so 61 seconds read as 2 minutes and a single second as 1, not 0.
            say(fmt::format("{} min left", (seconds + 59) / 60));
        } else {
            cards().applyCardUpgrade();
            say("merged");
        }
    }

    // A member rather than a static table, because many of the lambdas capture this. The argument
    // of faces is a number, cast to a Card::Type mask; merge starts an upgrade that collect later
    // checks and applies.
    const std::map<std::string, std::function<void(Name)>> _actions{
        {"faces", [this](Name mask) { showFaces(Card::Type{strToInt(mask)}); }},
        {"hand", [this](Name) { dealHand(); }},
        {"details", [this](Name) { showDetails(); }},
        {"pack", [this](Name) { openPack(); }},
        {"rewards", [this](Name) { showRewards(); }},
        {"toggle", toggleInDeck},
        {"buy", [](Name name) { cards().buyCard(name); }},
        {"sell", [](Name name) { cards().sellCards(name, 1, 1); }},
        {"merge",
         [](Name name) { cards().setCardToUpgrade(name, 1, static_cast<int>(cards().getCardUpgradeTime(1))); }},
        {"collect", [this](Name) { collectUpgrade(); }},
        {"slots", [this](Name) { say(fmt::format("{} slots", cards().getMaxDeckSize())); }},
    };
    std::map<std::string, CardsStack*> _stacks;
    // Kept as members because handlers such as the drop and gear ones use this table. Faces and
    // hand both assign _tap, each replacing the other's subscription.
    Subscription _tap;
    Subscription _drop;
    Subscription _gears;
};

IntrusivePtr<Scene> build(const LaunchOptions& options) {
    // Settings enter Config before anything else runs, so later readers, such as showDetails with
    // "details", find the launch values.
    for (const auto& [name, value] : options.settings) {
        Config::shared().set(name, value);
    }
    DesktopHost::install();
    GameApplication::openSaveStore();
    registration();
    GameApplication::applyConfigurations();
    GameApplication::connectAudioSettings();
    GameApplication::loadXmlValues();
    for (const char* sheet : {"ui", "icons", "cards", "shop"}) {
        ImageManager::shared().load_plist(fmt::format("images/ui/{}.plist", sheet), sheet);
    }
    loadCardPortraits();

    const auto table = create<CardTable>();
    // The fixture must supply the nodes "table" and "said", which clearTable and say look up by
    // name and dereference.
    table->load(TINWALL_SOURCE_DIR "/tests/fixtures/cards/stage.xml");
    return SmartScene::create(table);
}

// Constructed during static initialization, tying the name given to -stage to the function that
// builds the scene.
const Stage kStage("cards", build);

} // namespace
} // namespace drive
