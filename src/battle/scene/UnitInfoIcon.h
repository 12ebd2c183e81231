#pragma once

#include "zb/nodes/MenuExt.h"

#include <string>
#include <utility>
#include <vector>

class GameLayer;

// The button that comes up when the player meets a kind of creep whose page he has not read. A tap opens that creep's
// page, and the button goes; until then it stays, between waves too, so that a player busy with the fight can read it
// when he has a moment. Its layout gets the creep's name as the macro "unit_name", and the page "unit_health",
// "unit_speed" and, for an armoured kind, "unit_armor" as well.
class UnitInfoIcon final : public MenuExt {
public:
    // What the page says of the creep, as the first one met has it.
    struct Stats {
        float health = 0;
        float speed = 0;
        // The plating that hits wear through before they reach health; 0 for a kind without.
        float armor = 0;
    };

    // The macros that the page of a kind with these figures is loaded with.
    static std::vector<std::pair<std::string, std::string>> getPageMacros(const Stats& stats);

    ENGINE_CREATE(UnitInfoIcon)

    static std::string getPagePath(const std::string& unitName);
    // The save key that says the page was read.
    static std::string getReadKey(const std::string& unitName);

    bool init(const std::string& unitName, Stats stats);
    // Knows "showinfo" alone.
    MenuCallback get_callback_by_description(const std::string& description) override;

    const std::string& getUnitName() const { return _unitName; }

    // Adds the button to the side's interface at the left edge, in the highest row that keeps clear of where the
    // roads come in, of the gates and of the tower places, below the buttons that came before it; while a tower's
    // menu is open, it moves off that too. When more stand
    // than such rows, the newest show and the older wait unseen. It changes rows as the map moves.
    void placeIn(engine::Node& interface, GameLayer& layer);

    void update(float dt) override;

private:
    using MenuExt::init;

    void cb_click();
    void takeRow(bool isAtOnce);
    std::pair<int, int> getRank() const;
    float getEdgeX() const;

    std::string _pagePath;
    std::string _unitName;
    Stats _stats;
    GameLayer* _layer = nullptr; // the layer owns the interface, and so outlives this
    int _row = 0;
    float _sinceCheck = 0;
    bool _isOnRight = false;
};
