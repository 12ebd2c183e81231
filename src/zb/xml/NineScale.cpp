/*
 * Works out which part of an image stretches, from border widths listed in an xml table that is
 * read once. getRect9Scale() does the arithmetic, and the check9Scale() overloads pass its result
 * on, as fractions to a sprite and in points to a button or slider. A zero rectangle means that
 * there is nothing to slice, and the widget is then left alone.
 */
#include "zb/xml/NineScale.h"

#include "engine/base/Files.h"
#include "engine/base/StringMap.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Slider.h"
#include "zb/xml/Elements.h"

namespace xmlLoader {
namespace {

using engine::Rect;

struct NineScaleInfo {
    // readNineScaleInfo() fills these and getRect9Scale() unpacks them by position, so the order
    // must stay the same in all three places.
    float left, right, bottom, top;
};

engine::StringMap<NineScaleInfo> readNineScaleInfo() {
    pugi::xml_document document;
    // When the file cannot be read, the table stays empty and no image is sliced.
    document.load_string(engine::files().tryRead("ini/textures.xml").value_or("").c_str());
    engine::StringMap<NineScaleInfo> table;
    forEachElement(document.document_element(), [&](pugi::xml_node row) {
        const auto inset = [&](const char* side) { return static_cast<float>(row.attribute(side).as_int()); };
        // A side that is not given counts as 0, and of two rows with the same path the later one
        // wins.
        table[row.attribute("path").value()] = {inset("left"), inset("right"), inset("bottom"), inset("top")};
    });
    return table;
}

const engine::StringMap<NineScaleInfo>& nineScaleInfo() {
    static const auto table = readNineScaleInfo();
    return table;
}

engine::Size sizeOf(const std::string& image, const Rect& imageRect) {
    if (imageRect != Rect()) {
        return imageRect.size;
    }
    // A sprite frame goes before a texture of the same name.
    if (const engine::SpriteFrame* frame = engine::spriteFrames().find(image)) {
        return frame->getOriginalSize();
    }
    const engine::Texture* texture = engine::textures().find(image);
    return texture ? texture->getSize() : engine::Size();
}

template <class Widget>
void sliceWidget(Widget* widget, const std::string& image, const Rect& imageRect) {
    if (const Rect center = getRect9Scale(image, false, imageRect); center != Rect()) {
        widget->setCapInsets(center);
    }
}

} // namespace

void loadNineScaleInfo() {
    // Called only for its side effect: the table is read now and not when the first image needs
    // it.
    nineScaleInfo();
}

Rect getRect9Scale(const std::string& image, bool normalized, const Rect& imageRect) {
    const auto entry = nineScaleInfo().find(image);
    if (entry == nineScaleInfo().end()) {
        return {};
    }
    const engine::Size size = sizeOf(image, imageRect);
    if (size.isEmpty()) {
        return {};
    }
    // A 100 by 50 image with left 10, right 20, bottom 5 and top 15 gives {10, 15, 70, 30} in
    // points, and {0.1, 0.3, 0.7, 0.6} when normalized.
    const auto [left, right, bottom, top] = entry->second;
    const engine::Size unit = normalized ? size : engine::Size(1, 1);
    return {left / unit.width, top / unit.height, (size.width - left - right) / unit.width,
            (size.height - bottom - top) / unit.height};
}

void check9Scale(engine::Sprite* sprite, const std::string& image, const Rect& imageRect) {
    if (const Rect center = getRect9Scale(image, true, imageRect); center != Rect()) {
        sprite->setCenterRectNormalized(center);
    }
}

void check9Scale(engine::ui::Button* button, const std::string& image, const Rect& imageRect) {
    sliceWidget(button, image, imageRect);
}

void check9Scale(engine::ui::Slider* slider, const std::string& image, const Rect& imageRect) {
    sliceWidget(slider, image, imageRect);
}

} // namespace xmlLoader
