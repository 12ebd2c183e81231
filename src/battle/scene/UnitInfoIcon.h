#pragma once

#include "zb/nodes/MenuExt.h"

#include <string>

// The button that comes up when the player first meets a kind of creep. A tap opens that creep's page, and the button
// goes. Its layout gets the creep's name as the macro "unit_name".
class UnitInfoIcon final : public MenuExt {
public:
    ENGINE_CREATE(UnitInfoIcon)

    static std::string getPagePath(const std::string& unitName);

    bool init(const std::string& unitName);
    // Knows "showinfo" alone.
    MenuCallback get_callback_by_description(const std::string& description) override;

    // Adds the button to the parent in the top-most row that none of the parent's other such buttons holds, so that
    // kinds met one after the other stand one under the other instead of one over the other.
    void placeIn(engine::Node& parent);

private:
    using MenuExt::init;

    void cb_click();

    std::string _pagePath;
    int _row = 0;
};
