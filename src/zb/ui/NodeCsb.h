#pragma once

#include "engine/editor/WidgetCallbackHandler.h"
#include "engine/scene/Node.h"
#include "zb/IntrusivePtr.h"

#include <string>

// Second base of a node class that an editor scene file names. It gives the file's widgets their callbacks by
// overriding the handler's look-ups, and finds its parts in onLoadedCsb().
class NodeCsb : public engine::WidgetCallbackHandler {
public:
    virtual void onLoadedCsb(const std::string& /*path*/) {}

    // Builds the file and, when its root is a NodeCsb, calls its onLoadedCsb(). Null when the file does not load.
    static IntrusivePtr<engine::Node> loadScene(const std::string& path);
};
