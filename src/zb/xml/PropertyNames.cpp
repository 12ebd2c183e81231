/*
 * Translates property names, as the data spells them, into ids and back. Both directions share one
 * table, which starts with the built-in names and grows through bookProperty(). A name has one id,
 * but an id may have several names, so only the way from name to id is a direct lookup.
 */
#include "engine/base/StringMap.h"
#include "zb/xml/Properties.h"

namespace xmlLoader {
namespace {

engine::StringMap<int>& propertyIds() {
    // Each PropertyId except kNoProperty has a row. A new id needs one too: without it
    // strToPropertyType() answers kNoProperty, and an attribute of that name can reach only a
    // node's name hook. The spelling does not follow from the constant: kScaleEffect is
    // "scale_effect", but kScrollBarWidth is "scrollbarwidth".
    static engine::StringMap<int> ids = {
        {"type", kType},
        {"pos", kPos},
        {"x", kX},
        {"y", kY},
        {"scale", kScale},
        {"rotation", kRotation},
        {"strech", kStrech},
        {"size", kSize},
        {"visible", kVisible},
        {"z", kZ},
        {"globalzorder", kGlobalZOrder},
        {"center", kCenter},
        {"tag", kTag},
        {"cascadecolor", kCascadeColor},
        {"cascadeopacity", kCascadeOpacity},
        {"name", kName},
        {"image", kImage},
        {"blending", kBlending},
        {"textureparameter", kTextureParameter},
        {"texturerect", kTextureRect},
        {"opacity", kOpacity},
        {"color", kColor},
        {"animation", kAnimation},
        {"imageN", kImageN},
        {"imageS", kImageS},
        {"imageD", kImageD},
        {"text", kText},
        {"font", kFont},
        {"fontttf", kFontTtf},
        {"fontsize", kFontSize},
        {"textwidth", kTextWidth},
        {"textalign", kTextAlign},
        {"linespace", kLineSpace},
        {"enableshadow", kEnableShadow},
        {"disableshadow", kDisableShadow},
        {"enableoutline", kEnableOutline},
        {"disableoutline", kDisableOutline},
        {"enableglow", kEnableGlow},
        {"disableglow", kDisableGlow},
        {"callback", kCallback},
        {"enabled", kEnabled},
        {"scale_effect", kScaleEffect},
        {"sound", kSound},
        {"path", kPath},
        {"template", kTemplate},
        {"cols", kCols},
        {"alignstartpos", kAlignStartPos},
        {"gridsize", kGridSize},
        {"scissorrect", kScissorRect},
        {"scissorenabled", kScissorEnabled},
        {"scrollenabled", kScrollEnabled},
        {"allowscrollbyx", kAllowScrollByX},
        {"allowscrollbyy", kAllowScrollByY},
        {"mousescrollenabled", kMouseScrollEnabled},
        {"mousescrollspeed", kMouseScrollSpeed},
        {"progresstype", kProgressType},
        {"percent", kPercent},
        {"midpoint", kMidpoint},
        {"barchangerate", kBarChangeRate},
        {"useblur", kUseBlur},
        {"progressimage", kProgressImage},
        {"shaderprogram", kShaderProgram},
        {"clip", kClip},
        {"layout", kLayout},
        {"do_layout", kDoLayout},
        {"direction", kDirection},
        {"inner_pos", kInnerPos},
        {"inner_size", kInnerSize},
        {"inertiascroll", kInertiaScroll},
        {"bounce", kBounce},
        {"scrollbarwidth", kScrollBarWidth},
        {"scrollbarcolor", kScrollBarColor},
        {"scrollbarcolor4", kScrollBarColor4},
        {"scrollbarautohide", kScrollBarAutoHide},
        {"swallow_touches", kSwallowTouches},
        {"stencil_mask", kStencilMask},
        {"alpha_threshold", kAlphaThreshold},
        {"place_holder", kPlaceHolder},
        {"place_holder_color", kPlaceHolderColor},
        {"font_color", kFontColor},
        {"cursor_enabled", kCursorEnabled},
    };
    return ids;
}

} // namespace

int strToPropertyType(std::string_view name) {
    const auto& ids = propertyIds();
    // Looks up without adding, so unknown names do not pile up in the table. Since 0 is the answer
    // for them, a property booked with id 0 would look unknown as well.
    const auto entry = ids.find(name);
    return entry != ids.end() ? entry->second : kNoProperty;
}

std::string propertyTypeToStr(int id) {
    // Points at a key inside the table, which holds because nothing is added during the loop.
    const std::string* first = nullptr;
    for (const auto& [name, candidate] : propertyIds()) {
        // Takes the alphabetically first name, so the answer does not depend on the order of the
        // table. If "colour" were booked with id 41 too, 41 would still give "color".
        if (candidate == id && (!first || name < *first)) {
            first = &name;
        }
    }
    // An id without a name gives an empty string.
    return first ? *first : std::string();
}

void bookProperty(std::string_view name, int id) {
    // Does nothing when the name is there already: booking "pos" as 500 leaves it at 21, and the
    // caller is not told.
    propertyIds().try_emplace(std::string(name), id);
}

} // namespace xmlLoader
