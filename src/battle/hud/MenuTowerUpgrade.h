#pragma once

#include "zb/ObServer.h"
#include "zb/nodes/NodeExt_.h"

#include <optional>
#include <vector>

class GameLayer;
class Unit;

// The buttons around a selected tower, the type "menutowerupgrade": one for each line of upgrades, one that sells it
// and, for a tower with guards, one that moves their rally point. Buying and selling each take a second tap. Each
// upgrade button takes the first of its places ("pos_upgrade_NK", then "pos_upgrade_NK_2"...) and the sell button the
// first of "pos_sell_1"... where it keeps clear, with its price and words, of the other towers ("tower_body", a box
// around a tower's foot, and the tower's own picture), of the rally button and of the buttons placed before it; where
// none is clear, the one where it covers least. The description ("desc_extent" around its centre) goes
// beside the tower, or above or below its buttons, where it covers least of the road and of the other towers, and
// keeps clear of the HUD's buttons, of an open hint and of a duel's small view of the rival's field.
class MenuTowerUpgrade final : public NodeExt_ {
public:
    ENGINE_CREATE(MenuTowerUpgrade)
    MenuTowerUpgrade();
    ~MenuTowerUpgrade() override;

    bool init() override;
    void onLoaded() override {}
    void onEnter() override;
    // Adds "autoclose": whether a bought upgrade closes the menu.
    bool setProperty(const std::string& name, const std::string& value) override;
    using NodeExt::setProperty;
    // Adds "upgrade:1", "upgrade:2", "confirm", "sell", "sell_confirm" and "change_base_point".
    MenuCallback get_callback_by_description(const std::string& description) override;

    void setGameLayer(GameLayer* layer) { _layer = layer; }
    // Also names, as the macro "towermenu_dearest_upgrade", the price of the tower's dearest upgrade for sale, so
    // that a lesson which asks for one can top the gears up to it; 0 until a battle's first menu opens.
    void setUnit(IntrusivePtr<Unit> tower);
    static void forgetDearestUpgrade();

    void appearance() { runEvent("appearance"); }
    // The menu takes no more taps, and removes itself.
    void disappearance();

private:
    void showLine(std::size_t line);
    // Its count of levels bought, "1/3".
    void showLevel(std::size_t line);
    void setLabel(const std::string& parameter, const std::string& text);
    void showUnitDescription();
    // Says which card level opens a line that the card has not reached yet.
    void showLockedLine(std::size_t line);
    void keepInView();
    void placeButtons();
    void placeClear(engine::Node& button, const std::vector<engine::Vec2>& places,
                    std::vector<engine::Rect>& obstacles);
    std::vector<engine::Vec2> getPlaces(const std::string& stem) const;
    std::vector<engine::Rect> getOtherTowerBodies() const;
    void placeDescription();
    int countRoadPointsIn(const engine::Rect& box) const;
    // On the screen, with a gap round them, the bubble and the hand of the hint that is open, if any.
    static std::vector<engine::Rect> getHintRoom();
    void showConfirmButton(bool show, engine::Vec2 position);
    void hideConfirmButton();
    void showSellConfirmButton(bool show);
    void checkConfirmButton();
    void on_change_state_upgrade(int gears);

    void cb_upgrade(engine::Ref* sender, std::size_t line);
    void cb_confirm();
    void cb_sell();
    void cb_sellconfirm();
    void cb_changeBasePoint();
    bool isTowerStanding() const;

    float getScoreBarHeight() const;

    GameLayer* _layer = nullptr;
    IntrusivePtr<Unit> _tower;
    std::optional<std::size_t> _line; // the chosen one
    bool _autoclose = true;
    bool _isClosing = false;
    std::optional<engine::Vec2> _descriptionBeside; // the layout's place, on the right

    Subscription _gearChange;
};
