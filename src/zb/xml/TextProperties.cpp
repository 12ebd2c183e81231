/*
 * Applies text attributes, such as the wording, font, size, alignment and effects, to the kinds of
 * node that can show text. setTextProperty() chooses a helper by id; the helper tries the node's
 * possible classes with dynamic_cast, and the first that fits gets the value. A node of no fitting
 * class is left as it is, without a report. The toolkit's Text and zbMenuItem and the engine's
 * widgets have different setters for the same thing, which is why most helpers are chains of
 * casts.
 */
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "zb/text/Conversions.h"
#include "zb/ui/Language.h"
#include "zb/ui/Text.h"
#include "zb/ui/zbMenuItem.h"
#include "zb/xml/LoaderInternals.h"
#include "zb/xml/XmlLoader.h"

namespace xmlLoader::detail {
namespace {

using engine::Node;
namespace ui = engine::ui;

// Translations may hold macros too.
std::string translated(const std::string& value) {
    // The lookup comes first: the value serves as the key just as it was received, and macros are
    // expanded in the text that was found.
    return macros::parse(Language::shared().string(value));
}

void setText(Node& node, const std::string& text) {
    // The toolkit's own labels translate what they are given once more; the engine's widgets have it done for them.
    if (auto* label = dynamic_cast<Text*>(&node)) {
        label->setString(text);
    } else if (auto* item = dynamic_cast<zbMenuItem*>(&node)) {
        item->setText(text);
    } else if (auto* button = dynamic_cast<ui::Button*>(&node)) {
        button->setTitleText(Language::shared().string(text));
    } else if (auto* widget = dynamic_cast<ui::Text*>(&node)) {
        widget->setString(Language::shared().string(text));
    }
}

// The last resort of setFont() and setOutlineFont(), once the node has proved to be neither a Text
// nor a zbMenuItem.
void setWidgetFont(Node& node, const std::string& font) {
    if (auto* button = dynamic_cast<ui::Button*>(&node)) {
        button->setTitleFontName(font);
    } else if (auto* field = dynamic_cast<ui::TextField*>(&node)) {
        field->setFontName(font);
    } else if (auto* widget = dynamic_cast<ui::Text*>(&node)) {
        widget->setFontName(font);
    }
}

// The kind of font is told by the extension, which may stand anywhere in the name and must be in
// lower case: "a.ttf" is a TrueType font, "a.fnt" a bitmap font, and "Arial" is taken for the name
// of a system font.
void setLabelFont(Text& label, const std::string& font) {
    if (font.find(".ttf") != std::string::npos) {
        label.setTTFFontName(font);
    } else if (font.find(".fnt") != std::string::npos) {
        label.setBMFontFilePath(font);
    } else {
        label.setSystemFontName(font);
    }
}

void setFont(Node& node, const std::string& font) {
    if (auto* label = dynamic_cast<Text*>(&node)) {
        setLabelFont(*label, font);
    } else if (auto* item = dynamic_cast<zbMenuItem*>(&node)) {
        item->setFont(font);
    } else {
        setWidgetFont(node, font);
    }
}

// Unlike setFont(), this does not look at the extension: a label or menu item gets the name as a
// TrueType font whatever it is. For the widgets the two functions do the same.
void setOutlineFont(Node& node, const std::string& font) {
    if (auto* label = dynamic_cast<Text*>(&node)) {
        label->setTTFFontName(font);
    } else if (auto* item = dynamic_cast<zbMenuItem*>(&node)) {
        item->setTtfFontName(font);
    } else {
        setWidgetFont(node, font);
    }
}

void setFontSize(Node& node, int size) {
    if (auto* label = dynamic_cast<Text*>(&node)) {
        label->setFontSize(size);
    } else if (auto* item = dynamic_cast<zbMenuItem*>(&node)) {
        item->setSystemFontSize(size);
    } else if (auto* button = dynamic_cast<ui::Button*>(&node)) {
        button->setTitleFontSize(static_cast<float>(size));
    } else if (auto* field = dynamic_cast<ui::TextField*>(&node)) {
        field->setFontSize(static_cast<float>(size));
    } else if (auto* widget = dynamic_cast<ui::Text*>(&node)) {
        widget->setFontSize(static_cast<float>(size));
    }
}

// Only the width changes. The button's title and the text widget take both dimensions at once, so
// the present height is read and handed back with the new width.
void setTextWidth(Node& node, float width) {
    if (auto* label = dynamic_cast<Text*>(&node)) {
        label->setWidth(width);
    } else if (auto* button = dynamic_cast<ui::Button*>(&node)) {
        engine::Label& title = button->makeTitleLabel();
        title.setDimensions(width, title.getDimensions().height);
    } else if (auto* widget = dynamic_cast<ui::Text*>(&node)) {
        widget->setTextAreaSize({width, widget->getTextAreaSize().height});
    }
}

void setLineSpacing(Node& node, float spacing) {
    if (auto* label = dynamic_cast<Text*>(&node)) {
        label->setLineSpacing(spacing);
    } else if (auto* button = dynamic_cast<ui::Button*>(&node)) {
        button->makeTitleLabel().setLineSpacing(spacing);
    }
}

// A label, or the one that draws a text widget.
engine::Label* labelOf(Node& node) {
    if (auto* label = dynamic_cast<Text*>(&node)) {
        return label;
    }
    // Null for every other kind of node, so callers must test the result; for them it means that
    // there is nothing to change.
    const auto* widget = dynamic_cast<ui::Text*>(&node);
    return widget ? widget->getLabel() : nullptr;
}

void setAlignment(Node& node, const std::string& value) {
    using enum engine::TextHAlignment;
    if (engine::Label* label = labelOf(node)) {
        // Anything but the exact words "left" and "center" aligns to the right, a misspelt or
        // empty value too.
        label->setHorizontalAlignment(value == "left" ? Left : value == "center" ? Center : Right);
    }
}

engine::Color4B effectColor(const ParamCollection& params) {
    return strToColor4B(params.get("color", "000000FF"));
}

// The attribute holds a whole parameter list. A colour or an offset that is left out gets the
// default written here, while "blurradius" has none of its own and goes through strToInt() as the
// collection returns it.
void enableShadow(Node& node, const ParamCollection& params) {
    if (engine::Label* label = labelOf(node)) {
        label->enableShadow(effectColor(params), strToPoint(params.get("offset", "2x-2")),
                            static_cast<float>(strToInt(params.get("blurradius"))));
    }
}

// Shares the default colour with the shadow; a width that is left out counts as 1.
void enableOutline(Text& label, const ParamCollection& params) {
    label.enableOutline(effectColor(params), static_cast<float>(strToInt(params.get("width", "1"))));
}

} // namespace

// False means only that the id is not a text property. An id that is known but does not suit the
// node still returns true, so the caller cannot tell from the result whether anything changed.
bool setTextProperty(Node& node, int id, const std::string& value) {
    using ui::TextField;
    switch (id) {
    // Of all the values here, only this one and the placeholder are shown to the player as
    // wording, so only they pass through translated().
    case kText: setText(node, translated(value)); break;
    case kFont: setFont(node, value); break;
    case kFontTtf: setOutlineFont(node, value); break;
    case kFontSize: setFontSize(node, strToInt(value)); break;
    case kTextWidth: setTextWidth(node, strToFloat(value)); break;
    case kTextAlign: setAlignment(node, value); break;
    case kLineSpace: setLineSpacing(node, strToFloat(value)); break;

    // The shadow goes through labelOf() and so reaches the label inside a text widget as well. The
    // cases below it, up to kDisableGlow, act on a Text alone.
    case kEnableShadow: enableShadow(node, ParamCollection(value)); break;
    case kEnableOutline: ifKind<Text>(node, [&](auto& label) { enableOutline(label, ParamCollection(value)); }); break;
    case kEnableGlow: ifKind<Text>(node, [&](auto& label) { label.enableGlow(strToColor4B(value)); }); break;
    case kDisableShadow: ifKind<Text>(node, [](auto& label) { label.disableShadow(); }); break;
    case kDisableOutline: ifKind<Text>(node, [](auto& label) { label.disableOutline(); }); break;
    case kDisableGlow: ifKind<Text>(node, [](auto& label) { label.disableGlow(); }); break;

    case kPlaceHolder: ifKind<TextField>(node, [&](auto& field) { field.setPlaceHolder(translated(value)); }); break;
    case kPlaceHolderColor:
        ifKind<TextField>(node, [&](auto& field) { field.setPlaceHolderColor(strToColor3B(value)); });
        break;
    case kFontColor: ifKind<TextField>(node, [&](auto& field) { field.setFontColor(strToColor3B(value)); }); break;
    case kCursorEnabled: ifKind<TextField>(node, [&](auto& field) { field.setCursorEnabled(strToBool(value)); }); break;
    default: return false;
    }
    return true;
}

} // namespace xmlLoader::detail
