#include "battle/scene/UnitInfoIcon.h"

#include "meta/tutorial/Tutorial.h"
#include "zb/xml/Macros.h"

std::string UnitInfoIcon::getPagePath(const std::string& unitName) {
    return "ini/tutorial/units/" + unitName + ".xml";
}

bool UnitInfoIcon::init(const std::string& unitName) {
    if (!MenuExt::init()) {
        return false;
    }
    _pagePath = getPagePath(unitName);
    const xmlLoader::macros::Temporal macros{{"unit_name", unitName}};
    load("ini/tutorial/units/unitinfoicon.xml");
    runEvent("oninit");
    return true;
}

MenuCallback UnitInfoIcon::get_callback_by_description(const std::string& description) {
    if (description == "showinfo") {
        return [this](engine::Ref*) { cb_click(); };
    }
    return {};
}

void UnitInfoIcon::cb_click() {
    const IntrusivePtr<UnitInfoIcon> keepAlive(this);
    if (const auto page = Tutorial::create(_pagePath, false)) {
        page->enter();
    }
    removeFromParent();
}
