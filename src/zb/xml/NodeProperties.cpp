/*
 * Applies general node properties such as position, size, colour and visibility, turning each text
 * into the type that the node's setter wants. setNodeProperty() is the first generic setter that
 * applyExpanded() asks, after the node's own id hook, and its false sends the id on to the next
 * one.
 */
#include "engine/base/Log.h"
#include "engine/render/ShaderProgram.h"
#include "engine/widgets/ScrollView.h"
#include "zb/NodeUtils.h"
#include "zb/text/Conversions.h"
#include "zb/ui/CustomShadersCache.h"
#include "zb/ui/LayerBlur.h"
#include "zb/xml/LoaderInternals.h"
#include "zb/xml/XmlLoader.h"

namespace xmlLoader::detail {
namespace {

using engine::Node;

void setScale(Node& node, const std::string& value) {
    // "2" scales both axes alike, while "2x0.5" gives x and y their own factors.
    if (value.find('x') == std::string::npos) {
        node.setScale(strToFloat(value));
    } else {
        const engine::Vec2 scale = strToPoint(value);
        node.setScale(scale.x, scale.y);
    }
}

void setCascade(Node& node, void (Node::*setter)(bool), bool enabled) {
    (node.*setter)(enabled);
    // A scroll view holds its content in an inner container, which needs the same setting for the
    // cascade to get through to that content.
    ifKind<engine::ui::ScrollView>(node, [&](auto& view) { (view.getInnerContainer()->*setter)(enabled); });
}

void setShaderProgram(Node& node, const std::string& name) {
    engine::ShaderProgram* program = engine::shaders().find(name);
    // The engine's own programs go first, so a custom one of the same name is not used. If neither
    // place has it, the node keeps its program, and the property still counts as taken.
    if (!program) {
        program = CustomShadersCache::shared().program(name);
    }
    if (program) {
        node.setShaderProgram(program);
    } else {
        engine::log("cannot create GL shader program by name or path: [{}]", name);
    }
}

} // namespace

bool setNodeProperty(Node& node, int id, const std::string& value) {
    switch (id) {
    // Accepted without doing anything, so that the attribute is neither offered to the other
    // setters nor reported as unknown.
    case kType: break;
    case kName: node.setName(value); break;
    case kTag: node.setTag(strToInt(value)); break;
    case kPos: node.setPosition(strToPoint(value)); break;
    case kX: node.setPositionX(strToFloat(value)); break;
    case kY: node.setPositionY(strToFloat(value)); break;
    case kZ: node.setLocalZOrder(strToInt(value)); break;
    case kGlobalZOrder: node.setGlobalZOrder(static_cast<float>(strToInt(value))); break;
    case kScale: setScale(node, value); break;
    case kStrech: strechNode(&node, strToStrech(value)); break;
    case kRotation: node.setRotation(strToFloat(value)); break;
    case kSize: node.setContentSize(strToSize(value)); break;
    case kCenter: node.setAnchorPoint(strToPoint(value)); break;
    case kVisible: node.setVisible(strToBool(value)); break;
    // The cast keeps the low eight bits, so values belong in 0 to 255: 256 would become 0.
    case kOpacity: node.setOpacity(static_cast<std::uint8_t>(strToInt(value))); break;
    case kColor: node.setColor(strToColor3B(value)); break;
    case kCascadeColor: setCascade(node, &Node::setCascadeColorEnabled, strToBool(value)); break;
    case kCascadeOpacity: setCascade(node, &Node::setCascadeOpacityEnabled, strToBool(value)); break;
    case kAnimation: node.runAction(load_action(value)); break;
    case kShaderProgram: setShaderProgram(node, value); break;
    case kUseBlur: ifKind<LayerBlur>(node, [&](auto& layer) { layer.setIsUseBlur(strToBool(value)); }); break;
    default: return false;
    }
    return true;
}

} // namespace xmlLoader::detail
