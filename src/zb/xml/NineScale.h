#pragma once

#include "engine/base/Rect.h"

#include <string>

namespace engine {
class Sprite;
namespace ui {
class Button;
class Slider;
} // namespace ui
} // namespace engine

// "ini/textures.xml" lists the images that stretch in nine slices, with the width of their borders.
namespace xmlLoader {

// Reads the table, the first time only.
void loadNineScaleInfo();

// The part of the image that stretches, from its top left, in points or in fractions of it. The image has the size of
// imageRect or, when that is zero, its own. Zero for an image that is not in the table or has no size.
engine::Rect getRect9Scale(const std::string& image, bool normalized, const engine::Rect& imageRect);

// Call after setting the image: slices it when the table lists it, and otherwise changes nothing.
void check9Scale(engine::Sprite* sprite, const std::string& image, const engine::Rect& imageRect = {});
void check9Scale(engine::ui::Button* button, const std::string& image, const engine::Rect& imageRect = {});
void check9Scale(engine::ui::Slider* slider, const std::string& image, const engine::Rect& imageRect = {});

} // namespace xmlLoader
