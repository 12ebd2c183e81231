/*
 * Plays the opening of a pack once both its look and its data are there, in whichever order they
 * come: each arrival calls tryStart(), which waits for the data. From then on a tap takes one card
 * off the back of _cards, and the tap that finds none left calls the owner's callback. _haul keeps
 * the whole list for the closing summary. An editor scene is driven through its timeline, a layout
 * through named events, and the presence of _timeline decides between them.
 */
#include "cards/CardpackOpeningNode.h"

#include "cards/Card.h"
#include "engine/base/Files.h"
#include "engine/editor/EditorScenes.h"
#include "engine/input/EventDispatcher.h"
#include "engine/text/TextInterface.h"
#include "zb/NodeUtils.h"
#include "zb/text/Strings.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"
#include "zb/xml/Macros.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <ranges>

// A scene whose root is of another class gives null as well, since the cast fails. The returned
// pointer takes its own reference before the local one lets go.
IntrusivePtr<CardpackOpeningNode> CardpackOpeningNode::createFromFile() {
    if (engine::files().exists(pathDailyRewardXML)) {
        return xmlLoader::load_node<CardpackOpeningNode>(pathDailyRewardXML);
    }
    const IntrusivePtr<engine::Node> scene = loadScene(pathDailyRewardCSB);
    if (scene) {
        scene->setPosition(strToPoint("frame:0.5x0"));
    }
    return IntrusivePtr<CardpackOpeningNode>(dynamic_cast<CardpackOpeningNode*>(scene.get()));
}

bool CardpackOpeningNode::init() {
    const auto listener = engine::make<engine::TouchListener>();
    // Accepts a touch without looking at its point, which is what makes the whole screen tappable.
    listener->onBegan = [](engine::Touch&) { return true; };
    listener->onEnded = [this](engine::Touch&) { onTap(); };
    engine::events().add(listener, this);
    return NodeExt_::init();
}

void CardpackOpeningNode::onLoaded() {
    NodeExt::onLoaded();
    tryStart();
}

void CardpackOpeningNode::onLoadedCsb(const std::string& path) {
    // The timeline must be set before tryStart(), which would otherwise take the node for a layout
    // and run events.
    _timeline = engine::editorScenes().loadTimeline(path);
    if (_timeline) {
        runAction(_timeline);
    }
    tryStart();
}

void CardpackOpeningNode::loadData(const std::string& packName, std::vector<SameCards> cards,
                                   std::function<void()> onFinished) {
    _packName = packName;
    // This copy has to come before the move in the next line, which empties the source.
    _haul = cards;
    _cards = std::move(cards);
    _onFinished = std::move(onFinished);
    _hasData = true;
    tryStart();
}

void CardpackOpeningNode::loadData(const std::string& packName, const std::vector<std::pair<const Card*, int>>& cards,
                                   std::function<void()> onFinished) {
    std::vector<SameCards> entries;
    for (const auto& [card, level] : cards) {
        // A name that the collection does not know comes in as no card.
        if (card) {
            // A count of 0 stands for one copy: a card with 5 gives 5, a card with 0 gives 1. A
            // negative count goes through as it is, and the haul passes over it.
            entries.push_back(SameCards::of(*card, card->count != 0 ? card->count : 1, level));
        }
    }
    loadData(packName, std::move(entries), std::move(onFinished));
}

// Runs twice when the data came before the look: the second run finds the nodes that the first
// could not. Each run seals the pack again, so "first_card" is due once more.
void CardpackOpeningNode::tryStart() {
    if (!_hasData) {
        return;
    }
    _isSealed = true;
    setNodeImage("main/cardpack_close", "shop::cardpack/cardpack_" + _packName);
    setNodeImage("main/cardpack_open/back", "shop::cardpack/open_cardpack_" + _packName);
    if (_timeline) {
        setCardCountInCardpack();
        _timeline->play("start", false);
    } else {
        runEvent("intro");
    }
}

// With three cards, taps one to three show them and the fourth calls onFinished. Swapping the
// callback for null first means that further taps do nothing, and that a loadData() made from
// inside the callback can set a new one. A tap before the data finds neither cards nor callback
// and is ignored.
void CardpackOpeningNode::onTap() {
    // The owner removes the node when it hears that the opening is over.
    const IntrusivePtr<CardpackOpeningNode> keepAlive(this);
    if (!_cards.empty()) {
        showCard();
    } else if (const auto onFinished = std::exchange(_onFinished, nullptr)) {
        onFinished();
    }
}

void CardpackOpeningNode::showCard() {
    const SameCards card = std::move(_cards.back());
    // The card leaves the list before anything is drawn, because the badge and the test for the
    // last card both count what remains: a pack of three shows 2 after the first tap.
    _cards.pop_back();

    const std::string rarity = toStr(card.rarity);
    setNodeImage("main/card/back", "cards::back_" + rarity);
    setNodeImage("main/card/frame", "cards::frame_" + rarity);
    // With the ".png" that setNodeImage() adds, this has the form of the keys under which
    // loadCardPortraits() registers its frames.
    setNodeImage("main/card/face", "cards::" + card.type + "/" + card.name);
    setNodeImage("main/card/face_bg", "cards::bg_" + rarity);
    setNodeImage("main/card/icon_ability", "cards::icon_" + card.type);
    setNodeText("main/card/level", toStr(card.level));
    setNodeText("main/card/count_label", toStr(card.count));
    setNodeText("main/card/name", card.name + "_name");
    setNodeText("main/details/name", card.name + "_name");
    setNodeText("main/details/desc", card.name + "_desc");
    setNodeText("main/details/rarity", "card_rarity_" + rarity);
    setCardCountInCardpack();

    // An editor scene ends here; the events and the haul below belong to layouts.
    if (_timeline) {
        _timeline->play("enter_card", false);
        return;
    }
    // A pack of two runs "first_card", "next_card" and its rarity on the first tap, then
    // "next_card", its rarity and "last_card" on the second.
    if (std::exchange(_isSealed, false)) {
        runEvent("first_card");
    }
    runEvent("next_card");
    runEvent("rarity_" + rarity);
    if (_cards.empty()) {
        // The rows are built before the event, so that whatever it sets in motion finds them in
        // place.
        showHaul();
        runEvent("last_card");
    }
}

namespace {

constexpr std::string_view kHaulTitle = "cardpack_haul";
// Rows stand this far apart, closer when there are many, within the height that the haul may take.
constexpr float kHaulRowStep = 70;
constexpr float kHaulHeight = 300;
// From the first row up to its title.
constexpr float kHaulTitleRise = 64;

// Negative counts add nothing: 2, -1 and 3 make 5.
int countCopies(const std::vector<SameCards>& cards) {
    return std::accumulate(cards.begin(), cards.end(), 0,
                           [](int sum, const SameCards& same) { return sum + std::max(same.count, 0); });
}

// One entry a card, in the order in which they were shown, its copies at every level together.
std::vector<SameCards> mergeByCard(const std::vector<SameCards>& cards) {
    std::vector<SameCards> merged;
    // Goes backwards because showCard() takes cards from the back.
    for (const SameCards& same : cards | std::views::reverse) {
        if (same.count <= 0) {
            continue;
        }
        const auto found = std::ranges::find(merged, same.name, &SameCards::name);
        if (found == merged.end()) {
            // The entry shown first gives the merged one its level and place. From a list of A×1,
            // B×2, A×3 the result is A×4, B×2.
            merged.push_back(same);
        } else {
            found->count += same.count;
        }
    }
    return merged;
}

} // namespace

void CardpackOpeningNode::showHaul() {
    const std::string rowLayout = getParamCollection().get("haul_row");
    engine::Node* rows = getChildByPath("main/haul/rows");
    if (rowLayout.empty() || !rows) {
        return;
    }
    const Language& language = Language::shared();
    // Clears the rows before the early return below, so that a node loaded with a second pack does
    // not keep the haul of the first.
    rows->removeAllChildren();
    // A pack of a single card shows all there is on it. Two copies of one card come as two cards of one copy each, so
    // the haul is what tells the player that he has both.
    if (std::ranges::count_if(_haul, [](const SameCards& same) { return same.count > 0; }) < 2) {
        return;
    }
    // The test above counts entries and not copies: a single entry of five copies shows no haul,
    // while two entries of the same card pass and merge into one row here.
    const std::vector<SameCards> merged = mergeByCard(_haul);
    // Four rows keep the full step of 70, as 300 / 3 is 100; seven rows close up to 300 / 6 = 50.
    // A single row is handled apart, or the division would be by zero.
    const float step =
        merged.size() < 2 ? kHaulRowStep : std::min(kHaulRowStep, kHaulHeight / static_cast<float>(merged.size() - 1));
    // Centres the rows on their parent's origin: four rows stand at 105, 35, -35 and -105.
    float y = step * static_cast<float>(merged.size() - 1) / 2;
    if (auto* title = getChildByPath<Text>("main/haul/title")) {
        title->setVerbatim(formatText(language.string(kHaulTitle), language.number(countCopies(_haul))));
        // The title is a sibling of the rows' parent and not its child, so the parent's own height
        // has to be added to the first row's.
        title->setPositionY(rows->getPositionY() + y + kHaulTitleRise);
    }
    for (const SameCards& same : merged) {
        // Set before the row loads, so that its layout can name the card.
        const xmlLoader::macros::Temporal macros{{"card_type", same.type},
                                                 {"card_name", same.name},
                                                 {"card_rarity", toStr(same.rarity)},
                                                 {"card_count", toStr(same.count)}};
        const IntrusivePtr<engine::Node> row = xmlLoader::load_node(rowLayout);
        if (!row) {
            // The same layout serves each row, so one failure ends the list.
            return;
        }
        if (auto* text = getNodeByPath<Text>(row.get(), "text")) {
            text->setVerbatim(fmt::format("{} ×{}", language.string(same.name + "_name"), same.count));
        }
        // Rows are named "row1", "row2" and so on from the top. The name counts the children
        // already there, so it must be set before the row is added.
        row->setName("row" + toStr(rows->getChildrenCount() + 1));
        row->setPositionY(y);
        rows->addChild(row);
        y -= step;
    }
}

// The badge counts the cards still to open; their copies are told on each card and in the haul. An emptied pack wears
// no badge.
void CardpackOpeningNode::setCardCountInCardpack() {
    setNodeText("main/cardpack_open/count_label", toStr<unsigned long>(_cards.size()));
    for (const std::string_view part : {"main/cardpack_open/badge", "main/cardpack_open/count_label"}) {
        if (engine::Node* node = getChildByPath(part)) {
            node->setVisible(!_cards.empty());
        }
    }
}

void CardpackOpeningNode::setNodeImage(std::string_view path, const std::string& image) {
    xmlLoader::setProperty(getChildByPath(path), xmlLoader::kImage, image + ".png");
}

// The text is a string id or a plain number, not a finished sentence. A path that leads to no node
// ends in the second branch.
void CardpackOpeningNode::setNodeText(std::string_view path, const std::string& text) {
    engine::Node* node = getChildByPath(path);
    // The labels of an editor scene are the engine's own, which translate nothing.
    if (auto* label = dynamic_cast<engine::TextInterface*>(node); label && !dynamic_cast<Text*>(node)) {
        label->setString(Language::shared().string(text));
    } else {
        xmlLoader::setProperty(node, xmlLoader::kText, text);
    }
}
