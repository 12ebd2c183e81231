/*
 * Builds a row of icon and text pairs, mostly driven by properties from a layout. The node's
 * content width doubles as the cursor: each pair is placed at it and then pushes it on. Font,
 * colour and scale properties must therefore come before the pairs they are to style.
 */
#include "cards/NodeParameters.h"

#include "zb/text/Conversions.h"
#include "zb/ui/ImageManager.h"
#include "zb/xml/Macros.h"
#include "zb/xml/Properties.h"

namespace {

constexpr float kGap = 10;

} // namespace

bool NodeParameters::append(const std::string& text, const std::string& iconName) {
    const auto icon = ImageManager::sprite(xmlLoader::macros::parse(iconName));
    if (!icon) {
        return false;
    }
    const auto label =
        engine::Label::createWithTTF(xmlLoader::macros::parse(text), _font, static_cast<float>(_fontSize));
    if (!label) {
        return false;
    }
    addChild(label);
    addChild(icon);

    // From an empty row, an icon 20 wide once scaled and a label 30 wide are centred at 10 and 35,
    // and the next pair starts at 60.
    const float left = getContentSize().width;
    const float iconWidth = icon->getContentSize().width * _iconScale.x;
    const float labelWidth = label->getContentSize().width;
    icon->setScale(_iconScale.x, _iconScale.y);
    icon->setPositionX(left + iconWidth / 2);
    label->setPositionX(left + iconWidth + labelWidth / 2);
    label->setColor(_textColor);
    _lastLabel = label;
    setContentSize({left + iconWidth + labelWidth + kGap, 0});
    return true;
}

void NodeParameters::clear() {
    removeAllChildren();
    setContentSize({});
}

bool NodeParameters::setProperty(int id, const std::string& value) {
    if (id == xmlLoader::kFontTtf) {
        _font = value;
    } else if (id == xmlLoader::kFontSize) {
        _fontSize = strToInt(value);
    } else {
        return NodeExt::setProperty(id, value);
    }
    return true;
}

bool NodeParameters::setProperty(const std::string& name, const std::string& value) {
    // The base class has first say; only names it does not take are tried below.
    if (NodeExt::setProperty(name, value)) {
        return true;
    }
    if (name == "scale_icons") {
        _iconScale = strToPoint(value);
    } else if (name == "clear") {
        clear();
    } else if (name == "textcolor") {
        _textColor = strToColor3B(value);
        if (_lastLabel) {
            _lastLabel->setColor(_textColor);
        }
    } else if (name.starts_with("pair")) {
        const std::size_t colon = value.find(':');
        // Without a colon the whole value serves as both the text and the icon name.
        append(value.substr(0, colon), colon == std::string::npos ? value : value.substr(colon + 1));
    } else {
        return false;
    }
    return true;
}
