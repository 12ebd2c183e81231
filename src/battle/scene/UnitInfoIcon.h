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

private:
    using MenuExt::init;

    void cb_click();

    std::string _pagePath;
};
