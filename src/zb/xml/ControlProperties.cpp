/*
 * Applies the layout properties that concern controls. setControlProperty() picks the property by
 * its id, converts the text to the type needed and passes it to a helper, which finds out by casts
 * what kind of control the node is. The result says whether the property was taken, so a false
 * leaves it to the caller.
 */
#include "engine/render/ProgressTimer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "zb/text/Conversions.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/ui/zbSlider.h"
#include "zb/xml/LoaderInternals.h"
#include "zb/xml/Properties.h"

namespace xmlLoader::detail {
namespace {

using engine::Node;
using engine::ProgressTimer;
namespace ui = engine::ui;

constexpr float kPressedZoom = -0.1f;

void setCallback(Node& node, const std::string& description) {
    const MenuCallback callback = findCallback(description);
    // Without a booked directory the control keeps the callback it had.
    if (!hasBookedDirectory()) {
        return;
    }
    if (auto* item = dynamic_cast<zbMenuItem*>(&node)) {
        item->setCallback(callback);
    } else if (auto* slider = dynamic_cast<zbSlider*>(&node)) {
        slider->setCallback(callback);
    } else if (auto* button = dynamic_cast<ui::Button*>(&node)) {
        button->setClickCallback(callback);
    }
}

bool setEnabled(Node& node, bool enabled) {
    const auto enable = [&](auto& control) { control.setEnabled(enabled); };
    // Stops at the first kind that matches, and gives false when none does.
    return ifKind<zbMenuItem>(node, enable) || ifKind<zbSlider>(node, enable) || ifKind<ui::Button>(node, enable);
}

void setScaleEffect(Node& node, bool enabled) {
    if (auto* item = dynamic_cast<zbMenuItem*>(&node)) {
        item->setScaleEffect(enabled);
    } else if (auto* button = dynamic_cast<ui::Button*>(&node)) {
        button->setPressedActionEnabled(enabled);
        button->setZoomScale(enabled ? kPressedZoom : 0);
    }
}

void setSwallowTouches(Node& node, bool swallows) {
    const auto set = [&](ui::Widget& widget) { widget.setSwallowTouches(swallows); };
    // A scroll view is tried only if the node is no button; other kinds are left as they are.
    if (!ifKind<ui::Button>(node, set)) {
        ifKind<ui::ScrollView>(node, set);
    }
}

// A progress timer takes the fraction too, while a slider gets whole per cent: 42.7 becomes 42.
bool setPercent(Node& node, float percent) {
    return ifKind<ProgressTimer>(node, [&](auto& timer) { timer.setPercentage(percent); }) ||
           ifKind<zbSlider>(node, [&](auto& slider) { slider.setPercent(static_cast<int>(percent)); });
}

ProgressTimer::Type toProgressType(const std::string& value) {
    // Any value but "radial", an empty one included, means a bar.
    return value == "radial" ? ProgressTimer::Type::Radial : ProgressTimer::Type::Bar;
}

} // namespace

// The first four properties count as taken on any node, even one they do nothing to; the others
// only when the node is of a fitting kind.
bool setControlProperty(Node& node, int id, const std::string& value) {
    switch (id) {
    case kCallback: setCallback(node, value); return true;
    case kScaleEffect: setScaleEffect(node, strToBool(value)); return true;
    case kSound: ifKind<zbMenuItem>(node, [&](auto& item) { item.setSound(value); }); return true;
    case kSwallowTouches: setSwallowTouches(node, strToBool(value)); return true;

    // On a node of another kind, these are left to its name hook.
    case kEnabled: return setEnabled(node, strToBool(value));
    case kPercent: return setPercent(node, strToFloat(value));
    case kProgressType: return ifKind<ProgressTimer>(node, [&](auto& timer) { timer.setType(toProgressType(value)); });
    case kMidpoint: return ifKind<ProgressTimer>(node, [&](auto& timer) { timer.setMidpoint(strToPoint(value)); });
    case kBarChangeRate:
        return ifKind<ProgressTimer>(node, [&](auto& timer) { timer.setBarChangeRate(strToPoint(value)); });
    default: return false;
    }
}

} // namespace xmlLoader::detail
