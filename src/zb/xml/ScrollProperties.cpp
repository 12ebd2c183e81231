/*
 * Applies one attribute, already resolved to a numeric id, to a scroll menu, a layout or a scroll
 * view. setScrollProperty() picks the group by the range in which the id falls, and that group's
 * setter converts the text and calls the widget. The range checks rely on the order of the id
 * constants: a new id has to lie between the first and last of its group, or it is not routed
 * there.
 */
#include "engine/widgets/ScrollView.h"
#include "zb/text/Conversions.h"
#include "zb/ui/ScrollMenu.h"
#include "zb/xml/LoaderInternals.h"
#include "zb/xml/Properties.h"

namespace xmlLoader::detail {
namespace {

namespace ui = engine::ui;

void setMenuProperty(ScrollMenu& menu, int id, const std::string& value) {
    switch (id) {
    case kCols: menu.setAlignedColums(strToInt(value)); break;
    case kAlignStartPos: menu.setAlignedStartPosition(strToPoint(value)); break;
    case kGridSize: menu.setGrisSize(strToSize(value)); break;
    case kScissorRect: menu.setScissorRect(strToRect(value)); break;
    case kScissorEnabled: menu.setScissorEnabled(strToBool(value)); break;
    case kScrollEnabled: menu.setScrollEnabled(strToBool(value)); break;
    case kAllowScrollByX: menu.setAllowScrollByX(strToBool(value)); break;
    case kAllowScrollByY: menu.setAllowScrollByY(strToBool(value)); break;
    case kMouseScrollEnabled: menu.setMouseScrollEnabled(strToBool(value)); break;
    case kMouseScrollSpeed: menu.setMouseScrollSpeed(strToFloat(value)); break;
    }
}

// Only the first letter counts, in lower case: "vertical" and "v" are the same. Any other text, an
// empty one included, gives Absolute.
ui::Layout::Type toLayoutType(const std::string& value) {
    switch (value[0]) {
    case 'v': return ui::Layout::Type::Vertical;
    case 'h': return ui::Layout::Type::Horizontal;
    case 'r': return ui::Layout::Type::Relative;
    default: return ui::Layout::Type::Absolute;
    }
}

void setLayoutProperty(ui::Layout& layout, int id, const std::string& value) {
    switch (id) {
    // The value is not read: the presence of the attribute turns clipping on.
    case kClip: layout.setClippingEnabled(true); break;
    case kLayout: layout.setLayoutType(toLayoutType(value)); break;
    case kDoLayout:
        // The layout runs first, so that fitToChildren() works with the children as doLayout() has
        // left them.
        layout.doLayout();
        if (value == "auto_size") {
            layout.fitToChildren();
        }
        break;
    }
}

void setDirection(ui::ScrollView& view, const std::string& value) {
    using enum ui::ScrollView::Direction;
    // An empty value keeps the current direction. Otherwise "vertical" and "both" are told by
    // their first letter, and anything else means Horizontal.
    if (!value.empty()) {
        view.setDirection(value[0] == 'v' ? Vertical : value[0] == 'b' ? Both : Horizontal);
    }
}

// The bar takes its colour and its opacity separately, so the alpha of the four-part colour is
// split off here.
void setScrollBarColor(ui::ScrollView& view, engine::Color4B color) {
    view.setScrollBarColor(color.rgb());
    view.setScrollBarOpacity(color.a);
}

void setViewProperty(ui::ScrollView& view, int id, const std::string& value) {
    switch (id) {
    case kDirection: setDirection(view, value); break;
    case kInnerPos: view.setInnerContainerPosition(strToPoint(value)); break;
    case kInnerSize: view.setInnerContainerSize(strToSize(value)); break;
    case kInertiaScroll: view.setInertiaScrollEnabled(strToBool(value)); break;
    case kBounce: view.setBounceEnabled(strToBool(value)); break;
    case kScrollBarWidth: view.setScrollBarWidth(strToFloat(value)); break;
    case kScrollBarColor: view.setScrollBarColor(strToColor3B(value)); break;
    case kScrollBarColor4: setScrollBarColor(view, strToColor4B(value)); break;
    case kScrollBarAutoHide: view.setScrollBarAutoHideEnabled(strToBool(value)); break;
    }
}

} // namespace

// The result tells whether the id belongs to one of the three groups, not whether the node took
// the value: a layout id on a node that is no layout still returns true.
bool setScrollProperty(engine::Node& node, int id, const std::string& value) {
    if (id >= kCols && id <= kMouseScrollSpeed) {
        ifKind<ScrollMenu>(node, [&](auto& menu) { setMenuProperty(menu, id, value); });
    } else if (id >= kClip && id <= kDoLayout) {
        ifKind<ui::Layout>(node, [&](auto& layout) { setLayoutProperty(layout, id, value); });
    } else if (id >= kDirection && id <= kScrollBarAutoHide) {
        ifKind<ui::ScrollView>(node, [&](auto& view) { setViewProperty(view, id, value); });
    } else {
        return false;
    }
    return true;
}

} // namespace xmlLoader::detail
