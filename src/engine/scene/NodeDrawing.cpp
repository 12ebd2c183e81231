/*
 * Works out what a node looks like and draws its subtree. Displayed color and opacity are stored
 * and pushed down when something changes, so drawing need not climb the tree for them. visit()
 * skips an invisible node with all its children, and otherwise passes the world transform down
 * through visitContents().
 */
#include "engine/scene/Node.h"

#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

bool Node::isVisibleInTree() const {
    return _visible && (!_parent || _parent->isVisibleInTree());
}

void Node::setColor(Color3B color) {
    _color = color;
    refreshDisplayedColor();
}

void Node::setOpacity(std::uint8_t opacity) {
    _opacity = opacity;
    refreshDisplayedOpacity();
}

void Node::setCascadeColorEnabled(bool enabled) {
    _cascadeColor = enabled;
    // Each child's displayed color depends on this flag, so the children are refreshed even though
    // this node's own color stays the same.
    for (const auto& child : _children) {
        child->refreshDisplayedColor();
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadeOpacity = enabled;
    for (const auto& child : _children) {
        child->refreshDisplayedOpacity();
    }
}

void Node::refreshDisplayedColor() {
    const Color3B color = _parent && _parent->_cascadeColor ? _color * _parent->_displayedColor : _color;
    // The change travels down only while displayed values really differ and the node cascades;
    // below that point nothing depends on it.
    if (std::exchange(_displayedColor, color) != color && _cascadeColor) {
        for (const auto& child : _children) {
            child->refreshDisplayedColor();
        }
    }
}

void Node::refreshDisplayedOpacity() {
    const std::uint8_t opacity =
        _parent && _parent->_cascadeOpacity ? modulate(_opacity, _parent->_displayedOpacity) : _opacity;
    if (std::exchange(_displayedOpacity, opacity) != opacity && _cascadeOpacity) {
        for (const auto& child : _children) {
            child->refreshDisplayedOpacity();
        }
    }
}

ShaderProgram* Node::getShaderProgram() const {
    return static_cast<ShaderProgram*>(_shaderProgram.get());
}

void Node::setShaderProgram(ShaderProgram* program) {
    _shaderProgram = program;
}

void Node::visit(Renderer& renderer, const Affine& parentToWorld) {
    if (_visible) {
        visitContents(renderer, parentToWorld * getNodeToParentTransform());
    }
}

void Node::visitContents(Renderer& renderer, const Affine& toWorld) {
    // Catches changes of order made since the last sortAllPending(). The split at z 0 below relies
    // on it.
    sortChildren();
    std::size_t next = 0;
    // With children at -1, 0 and 2, the first is drawn here, then the node itself, then the other
    // two.
    for (; next < _children.size() && _children[next]->_localZ < 0; ++next) {
        visitChild(*_children[next], renderer, toWorld);
    }
    // Set right before draw(), because the children visited above have set their own global z.
    renderer.setGlobalZ(_globalZ);
    draw(renderer, toWorld);
    for (; next < _children.size(); ++next) {
        visitChild(*_children[next], renderer, toWorld);
    }
}

} // namespace engine
