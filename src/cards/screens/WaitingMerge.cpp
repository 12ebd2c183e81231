/*
 * Reads the merge under way from CardsController and turns it into a text, a level or marks on
 * card widgets. A merge counts only when its result, one level above the level the controller
 * gives, beats the best collected one. Nothing is cached, so each refresh sees the current state.
 * The watch leaves one scheduled entry on the owner node, and that entry is its whole state.
 */
#include "cards/screens/WaitingMerge.h"

#include "cards/CardsController.h"
#include "cards/UICard.h"
#include "cards/screens/DeckController.h"
#include "engine/scene/Node.h"
#include "zb/text/Strings.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"

namespace {
constexpr char kMergeWatch[] = "merge_watch";
}

std::string describeWaitingMerge(Card::Type types, bool brief) {
    CardsController& cards = CardsController::shared();
    if (!cards.isCardUpgrading()) {
        return {};
    }
    const auto [level, name] = cards.getCardToUpgrade();
    const Card* card = cards.getCard(name);
    // With a level of 3 the merge gives 4: a best collected level of 3 yields the text, a best of
    // 4 yields none.
    const int merged = level + 1;
    if (!card || !intersects(card->type, types) || merged <= card->getMaxCollectedLevel()) {
        return {};
    }
    const Language& language = Language::shared();
    // No seconds left while the card still counts as upgrading means that the merge is done and
    // waits to be collected.
    const bool running = cards.getSecondsToCardUpgrade() > 0;
    const std::string format = language.string(running ? (brief ? "deck_merge_running_brief" : "deck_merge_running")
                                                       : (brief ? "deck_merge_waits_brief" : "deck_merge_waits"));
    // The copy that the player has goes into battle meanwhile, at its own level: the whole text says so, where a
    // brief one leaves that to the card itself.
    return formatText(format, merged, language.string(card->name + "_name"), card->getMaxCollectedLevel());
}

int findBetterCopyMerging(const Card& card) {
    CardsController& cards = CardsController::shared();
    if (!cards.isCardUpgrading()) {
        return 0;
    }
    const auto [level, name] = cards.getCardToUpgrade();
    return name == card.name && level + 1 > card.getMaxCollectedLevel() ? level + 1 : 0;
}

void showWaitingMergeOnCards(const DeckController& controller, const std::string& inUseKey) {
    CardsController& cards = CardsController::shared();
    if (!cards.isCardUpgrading()) {
        return;
    }
    const Card* card = cards.getCard(cards.getCardToUpgrade().second);
    const int merged = card ? findBetterCopyMerging(*card) : 0;
    if (merged == 0) {
        return;
    }
    // Cards are matched by address, so the widgets must hold the same Card object that getCard
    // returns.
    const auto show = [&](const DeckController::Widgets& widgets, bool inUse) {
        for (const IntrusivePtr<UICard>& widget : widgets) {
            if (widget->getCard() == card) {
                widget->showBetterCopyWaits(merged, inUse, inUse ? inUseKey : std::string());
            }
        }
    };
    show(controller.getDeck(), true);
    show(controller.getCollection(card->type), false);
}

void showWaitingMerge(Text* note, engine::Node* heading, Card::Type types) {
    showInHeadingsPlace(note, heading, describeWaitingMerge(types));
}

void showInHeadingsPlace(Text* note, engine::Node* heading, const std::string& text) {
    if (note) {
        note->setVerbatim(text);
        note->setVisible(!text.empty());
    }
    // Without a note to take its place, the heading stays visible whatever the text.
    if (heading) {
        heading->setVisible(text.empty() || !note);
    }
}

void watchWaitingMerge(engine::Node& owner, std::function<void()> refresh) {
    CardsController& cards = CardsController::shared();
    const bool running = cards.isCardUpgrading() && cards.getSecondsToCardUpgrade() > 0;
    // The check lets refresh call this function again without scheduling twice. The timer itself
    // only calls refresh, so the watch ends by itself only if refresh leads back here once the
    // merge has stopped running.
    if (running && !owner.isScheduled(kMergeWatch)) {
        owner.schedule(kMergeWatch, 1.f, [refresh = std::move(refresh)](float) { refresh(); });
    } else if (!running) {
        stopWatchingMerge(owner);
    }
}

void stopWatchingMerge(engine::Node& owner) {
    if (owner.isScheduled(kMergeWatch)) {
        owner.unschedule(kMergeWatch);
    }
}
