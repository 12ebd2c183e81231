#include "battle/scene/UnitInfoIcon.h"

#include "engine/actions/Moves.h"
#include "meta/tutorial/Tutorial.h"
#include "zb/xml/Macros.h"

#include <set>

namespace {

// From one row of buttons to the next: the button, its badge and a gap.
constexpr float kRowStep = 84;
constexpr float kCloseUpSeconds = 0.2f;

} // namespace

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

void UnitInfoIcon::placeIn(engine::Node& parent) {
    std::set<int> taken;
    for (const auto& child : parent.getOwnChildren()) {
        if (const auto* other = dynamic_cast<const UnitInfoIcon*>(child.get())) {
            taken.insert(other->_row);
        }
    }
    while (taken.contains(_row)) {
        ++_row;
    }
    setPositionY(getPositionY() - kRowStep * static_cast<float>(_row));
    parent.addChild(this);
}

void UnitInfoIcon::cb_click() {
    const IntrusivePtr<UnitInfoIcon> keepAlive(this);
    // The buttons below move up into the row that this one leaves.
    if (engine::Node* parent = getParent()) {
        for (const auto& child : parent->getOwnChildren()) {
            if (auto* other = dynamic_cast<UnitInfoIcon*>(child.get()); other && other->_row > _row) {
                --other->_row;
                other->runAction(engine::make<engine::MoveBy>(kCloseUpSeconds, engine::Vec2{0, kRowStep}));
            }
        }
    }
    if (const auto page = Tutorial::create(_pagePath, false)) {
        page->enter();
    }
    removeFromParent();
}
