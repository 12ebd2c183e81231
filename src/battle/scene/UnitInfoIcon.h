#pragma once

#include "zb/nodes/MenuExt.h"

#include <optional>
#include <span>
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
    // roads come in, of the gates and of the tower places, and that no button before it stands in; while a tower's
    // menu is open, it moves off that too. When more stand than such rows, the newest show and the older wait unseen.
    // It changes rows as the map moves.
    void placeIn(engine::Node& interface, GameLayer& layer);

    // Where a button of the column stood at the last look: in a row, or nowhere while it waited unseen or had not
    // shown yet.
    struct Seat {
        std::optional<int> row;
        bool hasShown = false;
    };
    // The rows that the buttons, in the order they came, stand in now, given the rows that are clear, from the top;
    // none for one that waits unseen. A button stays in its row while that is clear, so that a face stays where the
    // player saw it as he aims at it: one that comes, or comes back from waiting, takes a row that is free. One that
    // has not shown yet shows, in place of the oldest shown should no row be free; a row left free is taken by the
    // newest of those waiting.
    static std::vector<std::optional<int>> seatInRows(std::span<const Seat> seats, std::span<const int> rows);

    void update(float dt) override;

private:
    using MenuExt::init;

    void cb_click();
    // Lays out the whole column, this button and those beside it.
    void takeRow(bool isAtOnce);
    void standIn(std::optional<int> row, bool isAtOnce, bool isUnderMenu);
    float getEdgeX() const;

    std::string _pagePath;
    std::string _unitName;
    Stats _stats;
    GameLayer* _layer = nullptr; // the layer owns the interface, and so outlives this
    int _row = 0;
    bool _hasShown = false;
    float _sinceCheck = 0;
    bool _isOnRight = false;
};
