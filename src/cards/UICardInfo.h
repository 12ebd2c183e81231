#pragma once

#include "zb/nodes/NodeExt_.h"

#include <array>
#include <set>
#include <string>

class Card;
class ScrollMenu;
class zbMenuItem;

namespace engine {
class Label;
}

// The details of a card at one level, the type "uicardinfo": its name and description, a preview of its unit, its
// values, a tower's upgrades and the skill of a robot's part. A tap on a row explains it. Where the rows leave room
// below them and there is no preview, the card's picture fills it. "ini/cards/card_info.xml" is a ready-made one.
//
// The setters change nothing on the screen: call build() after them.
class UICardInfo final : public NodeExt_ {
public:
    ENGINE_CREATE(UICardInfo)

    // Opens the dialog that explains a unit property, a robot's skill or an upgrade line ("archer_1"). A topic that
    // is no value of a card names its own picture; the others show their value's.
    static void explainParameter(const std::string& parameter, const std::string& picture = {});
    // Opens the dialog on one upgrade line, which its row names: what the line does, and how upgrades are bought.
    static void explainUpgradeLine(const std::string& line, const std::string& name);

    void onLoaded() override;
    // Adds "card", "level", "comparenext" and "columns", which does nothing.
    bool setProperty(const std::string& name, const std::string& value) override;
    using NodeExt::setProperty;

    const std::string& getCardName() const { return _cardName; }
    void setCardName(const std::string& name) { _cardName = name; }
    int getCardLevel() const { return _cardLevel; }
    void setCardLevel(int level) { _cardLevel = level; }
    // Whether the values show what the next level adds.
    bool getNextLevel() const { return _comparesWithNext; }
    void setNextLevel(bool compares) { _comparesWithNext = compares; }

    // A name that is no card leaves the panel as it was.
    void build();
    void clear();

private:
    void buildPreview(const Card& card);
    void buildEffects(const Card& card);
    void buildUpgrades(const Card& card);
    void buildHeroNote(const Card& card);
    void buildSkills(const Card& card);
    void fitPortrait(const Card& card);
    // The card's picture and the frame over it, either null when the layout has none.
    std::array<engine::Node*, 2> getPortraitNodes();
    void removePreview();
    // Loads the file that a layout parameter names; one that makes no menu item adds nothing.
    static void showExplanation(const std::string& parameter, const std::string& title, const std::string& text,
                                const std::string& picture);
    // The row added, or none when its layout is missing.
    zbMenuItem* addRow(ScrollMenu& menu, std::string_view fileParameter, const std::string& explained,
                       const std::string& picture = {});
    ScrollMenu* getUpgradesMenu() const { return _menuUpgrades ? _menuUpgrades : _menuEffects; }

    std::string _cardName;
    int _cardLevel = 1;
    bool _comparesWithNext = false;
    std::set<std::string> _ignore;

    // Parts of the layout; any may be missing.
    engine::Label* _labelName = nullptr;
    engine::Label* _labelDesc = nullptr;
    ScrollMenu* _menuEffects = nullptr;
    ScrollMenu* _menuUpgrades = nullptr;
    IntrusivePtr<engine::Node> _preview;
};
