#pragma once

#include <string>
#include <string_view>

namespace engine {
class Node;
}

// Properties are how data sets things on nodes: every xml attribute is one. docs/data-format.md says what each does.
namespace xmlLoader {

// Plain ints, because other code books ids of its own; the numbers are fixed.
enum PropertyId : int {
    kNoProperty = 0,
    kType = 20,
    kPos = 21,
    kX = 22,
    kY = 23,
    kScale = 24,
    kRotation = 25,
    kStrech = 26,
    kSize = 27,
    kVisible = 28,
    kZ = 29,
    kGlobalZOrder = 30,
    kCenter = 31,
    kTag = 32,
    kCascadeColor = 33,
    kCascadeOpacity = 34,
    kName = 35,
    kImage = 36,
    kBlending = 37,
    kTextureParameter = 38,
    kTextureRect = 39,
    kOpacity = 40,
    kColor = 41,
    kAnimation = 42,
    kImageN = 43,
    kImageS = 44,
    kImageD = 45,
    kText = 46,
    kFont = 47,
    kFontTtf = 49,
    kFontSize = 50,
    kTextWidth = 51,
    kTextAlign = 52,
    kLineSpace = 53,
    kEnableShadow = 54,
    kDisableShadow = 55,
    kEnableOutline = 56,
    kDisableOutline = 57,
    kEnableGlow = 58,
    kDisableGlow = 59,
    kCallback = 60,
    kEnabled = 61,
    kScaleEffect = 62,
    kSound = 63,
    kPath = 64,
    kTemplate = 65,
    kCols = 66,
    kAlignStartPos = 67,
    kGridSize = 68,
    kScissorRect = 69,
    kScissorEnabled = 70,
    kScrollEnabled = 71,
    kAllowScrollByX = 72,
    kAllowScrollByY = 73,
    kMouseScrollEnabled = 74,
    kMouseScrollSpeed = 75,
    kProgressType = 77,
    kPercent = 78,
    kMidpoint = 79,
    kBarChangeRate = 80,
    kUseBlur = 81,
    kProgressImage = 83,
    kShaderProgram = 84,
    kClip = 85,
    kLayout = 86,
    kDoLayout = 87,
    kDirection = 88,
    kInnerPos = 89,
    kInnerSize = 90,
    kInertiaScroll = 91,
    kBounce = 92,
    kScrollBarWidth = 93,
    kScrollBarColor = 94,
    kScrollBarColor4 = 95,
    kScrollBarAutoHide = 96,
    kSwallowTouches = 97,
    kStencilMask = 100,
    kAlphaThreshold = 101,
    kPlaceHolder = 102,
    kPlaceHolderColor = 103,
    kFontColor = 104,
    kCursorEnabled = 106,
};

// Offers the value, macro-expanded, to the node's id hook and then to the generic setter. False when neither took it,
// or the node is null.
bool setProperty(engine::Node* node, int id, const std::string& value);

// By id first; failing that the node's name hook gets the value as written, macros unexpanded. A name that nobody
// takes is reported missing.
bool setProperty(engine::Node* node, const std::string& name, const std::string& value);
// The same without the report, for a property that the node may rightly not have.
bool trySetProperty(engine::Node* node, const std::string& name, const std::string& value);

// kNoProperty for a name without an id.
int strToPropertyType(std::string_view name);
std::string propertyTypeToStr(int id);
// A name that has an id keeps it.
void bookProperty(std::string_view name, int id);

// Declares an attribute that code reads straight from the xml, so that it is not reported when no node takes it.
void bookPlainAttribute(std::string_view name);

} // namespace xmlLoader
