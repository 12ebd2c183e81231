#pragma once

#include "engine/widgets/Widget.h"

#include <functional>
#include <string>

namespace engine {

// A node of an editor scene derives from this to give its widgets their callbacks. The loader asks a widget's
// ancestors, nearest first, for each callback name in the file; an empty answer passes the question on.
class WidgetCallbackHandler {
public:
    using TouchCallback = ui::Widget::TouchCallback;
    using ClickCallback = ui::Widget::ClickCallback;
    // Hears a widget's touches as the numbers of ui::Widget::TouchEventType.
    using EventCallback = std::function<void(Ref* sender, int type)>;

    virtual ~WidgetCallbackHandler() = default;

    virtual TouchCallback onLocateTouchCallback(const std::string& /*name*/) { return {}; }
    virtual ClickCallback onLocateClickCallback(const std::string& /*name*/) { return {}; }
    virtual EventCallback onLocateEventCallback(const std::string& /*name*/) { return {}; }
};

} // namespace engine
