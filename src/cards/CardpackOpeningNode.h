#pragma once

#include "cards/SameCards.h"
#include "engine/editor/Timeline.h"
#include "zb/nodes/NodeExt_.h"
#include "zb/ui/NodeCsb.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Card;

// The opening of a card pack, the type "cardpackopening": the sealed pack, and then a card for each tap anywhere on the
// screen, while the pack's badge counts the copies still in it. It only shows the cards; granting them, and removing
// the node afterwards, is up to its owner.
//
// Its look is a layout or an editor scene, which may arrive before or after the data. A layout whose parameter
// "haul_row" names a row layout shows, with the last of several cards, the whole haul at "main/haul": a row for each
// card, with every copy of it, under a title that counts them all.
class CardpackOpeningNode final : public NodeExt_, public NodeCsb {
public:
    static constexpr char pathDailyRewardXML[] = "ini/cardpack_show.xml";
    static constexpr char pathDailyRewardCSB[] = "reward/DailyReward.csb";

    ENGINE_CREATE(CardpackOpeningNode)

    // With the game's look: the layout when there is one, or else the editor scene. Null when neither loads.
    static IntrusivePtr<CardpackOpeningNode> createFromFile();

    bool init() override;
    void onLoaded() override;
    void onLoadedCsb(const std::string& path) override;

    // The pack is "green", "blue", "violet" or "gold". The cards are shown from the last to the first, and the tap
    // after that calls onFinished, once; it may remove the node.
    void loadData(const std::string& packName, std::vector<SameCards> cards, std::function<void()> onFinished);
    // From cards and their levels. Each stands for its Card::count of copies, or for one; a null card is left out.
    void loadData(const std::string& packName, const std::vector<std::pair<const Card*, int>>& cards,
                  std::function<void()> onFinished);

private:
    void tryStart();
    void onTap();
    void showCard();
    void setCardCountInCardpack();
    void showHaul();
    void setNodeImage(std::string_view path, const std::string& image);
    void setNodeText(std::string_view path, const std::string& text);

    IntrusivePtr<engine::Timeline> _timeline; // null for a layout
    std::vector<SameCards> _cards;            // those still to show
    std::vector<SameCards> _haul;             // all of them
    std::string _packName;
    std::function<void()> _onFinished;
    bool _hasData = false;
    bool _isSealed = true;
};
