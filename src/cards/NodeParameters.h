#pragma once

#include "engine/text/Label.h"
#include "zb/nodes/NodeExt_.h"

#include <string>

// A line of values, each an icon and a text, the type "nodeparameters". It grows to the right, centred on y = 0. The
// font, colour and icon scale apply to what is appended after they are set.
class NodeParameters final : public NodeExt_ {
public:
    ENGINE_CREATE(NodeParameters)

    // False, with nothing added, when the icon or the label cannot be made. Macros in both are expanded.
    bool append(const std::string& text, const std::string& icon);
    void clear();

    // Takes "fontttf" and "fontsize".
    bool setProperty(int id, const std::string& value) override;
    // Adds "scale_icons", "clear", "textcolor" (which also recolours the last text) and any name that begins with
    // "pair", whose value is "text:icon".
    bool setProperty(const std::string& name, const std::string& value) override;

private:
    std::string _font;
    int _fontSize = 20;
    engine::Color3B _textColor{255, 255, 255};
    engine::Vec2 _iconScale{1, 1};
    IntrusivePtr<engine::Label> _lastLabel;
};
