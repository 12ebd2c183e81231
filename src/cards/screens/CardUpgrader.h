#pragma once

#include "platform/RewardedVideo.h"
#include "playerdata/ScoreLayer.h"
#include "zb/ObServer.h"
#include "zb/ui/BlurredLayer.h"

#include <string>
#include <utility>

class DeckController;
class Text;
class UICard;
class UICardInfo;
class zbMenuItem;

namespace engine::ui {
class Layout;
class Text;
} // namespace engine::ui

// The workshop, "ini/cardsUpgrader/layer.xml": two copies of a card at one level, dropped into its upgrade row, merge
// into one copy of the next level. The merge runs on the wall clock and belongs to CardsController, so it goes on
// while the screen is closed; here the player starts it, finishes it at once for gold, shortens it by a video and
// collects the new card. Copies in the row can also be sold for gold.
//
// The layout's deck widget works in upgrade mode with two slots, and a card panel shows the pair. The states run the
// events "upgrade_notstarted", "upgrade_inprogress" and "upgrade_finished"; the row runs "upgrade_available" or
// "upgrade_unavailable", and "sell_available" or "sell_unavailable".
class CardUpgrader final : public BlurredLayer {
public:
    enum class UpgradeState { NotStarted = 0, InProgress = 1, Finished = 2 };

    static constexpr char kLayout[] = "ini/cardsUpgrader/layer.xml";

    ENGINE_CREATE(CardUpgrader)

    ~CardUpgrader() override;

    // Loads the layout.
    bool init() override;
    void onLoaded() override;
    // The workshop covers the map's currency bar, yet it spends gold: it shows a bar of its own while it is open.
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Adds "upgrade", "upgrade_instant", "show_video", "collect", "sell" and "scroll:ROW:FRACTION".
    MenuCallback get_callback_by_description(const std::string& description) override;

    // The deck widget's hooks.
    void addToUpgrade(const IntrusivePtr<UICard>& widget);
    void removeFromUpgrade(const IntrusivePtr<UICard>& widget);

    // Each does nothing outside the state it belongs to.
    void upgrade();
    void upgradeInstant();
    void showVideo();
    void collect();
    // The "sell" button: a sale cannot be undone, so it asks first, naming the copies and the gold.
    void askToSell();
    void fitSaleCaption();
    void sell();

    void setUIUpgrade(UpgradeState state);
    UpgradeState getUpgradeState() const { return _state; }
    // Whole gold for the time left: one for each started `upgrade_fast_price` seconds, and one more.
    int getCurrentFastUpgradePrice() const;
    void applyScroll(const std::string& description);

    DeckController* getDeckController() const { return _deckController.get(); }

private:
    // The row's cards fly together, and the merged card appears where they meet.
    // Names the copies of the shelf that have a pair to merge, the leftmost first, or the leftmost copy where none has,
    // for the hint that shows how to start a merge.
    void namePairOnShelf(bool benchIsFree);
    void animateDeckUpgrade();
    void showMergedCard(const IntrusivePtr<UICard>& first, engine::Vec2 meetingPoint);
    // Where the cards of the bench meet when they merge, in the deck widget's space.
    engine::Vec2 getMeetingPoint() const;
    // The bench empties, but the new card stays for its celebration, counting the copies that the player now has.
    void keepCollectedCard();
    void onVideoResult(bool watched);
    // A copy goes onto the bench by a drag alone: a tap on one of the shelf, while the bench waits for a pair, runs
    // "shelf_copy_tapped", for the bench's words that say so.
    void onCardTapped(const UICard& widget);
    // The shelf's row, "all", under the point, in world space; empty elsewhere.
    std::string findShelfUnder(engine::Vec2 point);
    // The shelf's arrows towards its start and its end.
    std::pair<engine::Node*, engine::Node*> findScrollButtons();
    void showRow(bool canMerge);
    void showInPanel(const std::string& name, int level, bool comparesNext);
    void showMergeInPanel();
    void showScrollButtons();
    void showTimeLeft(int seconds);
    void findParts();
    IntrusivePtr<UICard> getFirstInRow() const;
    bool isPairInRow() const;

    IntrusivePtr<DeckController> _deckController;
    IntrusivePtr<UICardInfo> _cardInfo;
    IntrusivePtr<Text> _timeLabel;
    IntrusivePtr<Text> _priceLabel;
    IntrusivePtr<zbMenuItem> _videoButton;
    engine::ui::Text* _priceText = nullptr;
    engine::ui::Layout* _priceLayout = nullptr;
    std::string _timeFormat;
    int _startedDuration = 0;
    int _priceDivisor = 0;
    // The instant price as the button last read it; 0 before it has shown one.
    int _shownPrice = 0;
    int _videoBoost = 0;
    float _animationTime = 0;
    bool _collapsed = false;
    bool _isLoaded = false;
    // As the layout set it: for a pair on the bench, the panel shows what the merge adds.
    bool _panelComparesNext = false;
    UpgradeState _state = UpgradeState::NotStarted;
    RewardedVideo _video;
    IntrusivePtr<ScoreLayer> _scoreLayer; // the currency bar above this screen, while it is open
    Subscription _onTap;
};
