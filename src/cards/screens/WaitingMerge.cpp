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
    const int merged = level + 1;
    if (!card || !intersects(card->type, types) || merged <= card->getMaxCollectedLevel()) {
        return {};
    }
    const Language& language = Language::shared();
    // A merge still running says no more than its brief form.
    const std::string format = language.string(cards.getSecondsToCardUpgrade() > 0 ? "deck_merge_running"
                                               : brief                             ? "deck_merge_waits_brief"
                                                                                   : "deck_merge_waits");
    return formatText(format, merged, language.string(card->name + "_name"));
}

void showWaitingMergeOnCards(const DeckController& controller) {
    CardsController& cards = CardsController::shared();
    if (!cards.isCardUpgrading()) {
        return;
    }
    const auto [level, name] = cards.getCardToUpgrade();
    const Card* card = cards.getCard(name);
    if (!card || level + 1 <= card->getMaxCollectedLevel()) {
        return;
    }
    const auto show = [&](const DeckController::Widgets& widgets, bool inDeck) {
        for (const IntrusivePtr<UICard>& widget : widgets) {
            if (widget->getCard() == card) {
                widget->showBetterCopyWaits(level + 1, inDeck);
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
    if (heading) {
        heading->setVisible(text.empty() || !note);
    }
}

void watchWaitingMerge(engine::Node& owner, std::function<void()> refresh) {
    CardsController& cards = CardsController::shared();
    const bool running = cards.isCardUpgrading() && cards.getSecondsToCardUpgrade() > 0;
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
