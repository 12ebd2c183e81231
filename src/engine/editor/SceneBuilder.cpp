/*
 * Builds the node tree of a scene by walking its XML: each element is made into a node, joined to
 * its parent, given its attributes and then its children. An include opens a second SceneFile with
 * a SceneBuilder of its own, which carries on the depth count and hangs its root under the same
 * parent. Faults are kept in the SceneFile and not returned, so the walk checks it between
 * children and a fault in an included file also fails the one that includes it. Nodes with
 * relative measures are noted in the shared EditorScenes.
 */
#include "engine/editor/SceneBuilder.h"

#include "engine/base/Diagnostics.h"
#include "engine/editor/SceneAnimation.h"
#include "engine/editor/SceneProperties.h"
#include "engine/editor/WidgetCallbackHandler.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/skeletal/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Layout.h"

#include <algorithm>

namespace engine {
namespace {

// Also ends a file that includes itself.
constexpr int kMaxDepth = 64;

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::ranges::find(names, name) != names.end();
}

// Frames are filed under the sheet's own name: "ok" from a sheet named "ui" becomes "ui::ok". A
// frame that is already there stays, so loading a sheet again replaces nothing.
void loadSheet(pugi::xml_node element) {
    const std::string prefix = std::string(element.attribute("name").value()) + "::";
    for (const auto& [name, frame] : readSpriteSheet(element.attribute("file").value())) {
        if (!spriteFrames().find(prefix + name))
            spriteFrames().add(prefix + name, frame);
    }
}

// Asks the widget itself, then each node above it, and takes the first callback given; a handler
// that answers with none passes the question on upwards. From an included scene the search goes on
// into the scene around it, because the included root already has its parent by then. If nobody
// answers, the name is reported and the callback is empty.
template <typename Callback>
Callback locate(Node& widget, Callback (WidgetCallbackHandler::*lookUp)(const std::string&), const std::string& name) {
    for (Node* node = &widget; node; node = node->getParent()) {
        if (auto* handler = dynamic_cast<WidgetCallbackHandler*>(node)) {
            if (Callback callback = (handler->*lookUp)(name))
                return callback;
        }
    }
    reportMissing(Missing::Callback, name);
    return {};
}

} // namespace

IntrusivePtr<Node> SceneBuilder::buildRoot() {
    return _file.isSound() ? build(_file.getRoot(), nullptr) : nullptr;
}

IntrusivePtr<Node> SceneBuilder::build(pugi::xml_node element, Node* parent, pugi::xml_node include) {
    // Sheets come first, since the attributes of this element and of those below it may name their
    // frames.
    for (const pugi::xml_node sheet : element.children("sheet"))
        loadSheet(sheet);
    const IntrusivePtr<Node> node = createNode(element);
    if (!node)
        return nullptr;
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    if (parent)
        parent->addChild(node);

    // The node gets its own size before its children are built, because theirs may be fractions of
    // it.
    setAttributes(*node, element, include);
    buildChildren(element, *node);
    return node;
}

void SceneBuilder::buildChildren(pugi::xml_node element, Node& node) {
    // The root is checked at depth 0 and its children at 1, so a node 64 levels down fails the
    // file, even one without children. Included files continue from the current depth.
    if (_depth >= kMaxDepth)
        return _file.fail("its nodes nest too deep");
    ++_depth;
    for (const pugi::xml_node child : element.children()) {
        if (!_file.isSound())
            break;
        if (std::string_view(child.name()) == "include")
            buildInclude(child, node);
        else if (!isOneOf(child.name(), {"sheet", "animation"}))
            build(child, &node);
    }
    --_depth;
}

void SceneBuilder::buildInclude(pugi::xml_node element, Node& parent) {
    SceneFile file(element.attribute("file").value());
    const IntrusivePtr<Node> node =
        file.isSound() ? SceneBuilder(_scenes, file, _depth).build(file.getRoot(), &parent, element) : nullptr;
    // Read before the check below, so that a fault in the animations stops the include too. Past
    // that check the node is not null, since build gives none only after failing the file.
    const auto animations = std::make_shared<const Timeline::Animations>(readSceneAnimations(file));
    if (!file.isSound())
        return _file.fail("cannot include " + file.getPath());

    // Elements inside the include are added to the included root, after its own children, and are
    // read by this builder as part of the outer file.
    buildChildren(element, *node);
    node->runAction(make<Timeline>(animations), kIncludedTimelineTag);
    // These had to wait until the timeline was running under its tag, which is where their setters
    // look for it. Both names are in the property table, so there is a setter to call.
    for (const char* name : {"play", "loop"}) {
        if (const pugi::xml_attribute attribute = element.attribute(name))
            readNodeProperty(_file, attribute)(*node);
    }
}

IntrusivePtr<Node> SceneBuilder::createNode(pugi::xml_node element) {
    const auto text = [&](const char* name) { return std::string(element.attribute(name).value()); };
    const std::string kind = element.name();
    IntrusivePtr<Node> node;

    // A class takes precedence over the element's name, which then does not matter.
    if (element.attribute("class")) {
        if (const EditorScenes::Reader* reader = _scenes.findReader(text("class") + "Reader"))
            node = (*reader)();
        else
            reportMissing(Missing::Type, text("class"));
    } else if (kind == "scene" || kind == "node") {
        node = Node::create();
    } else if (kind == "sprite") {
        node = Sprite::create();
    } else if (kind == "rectangle") {
        const auto sprite = Sprite::create();
        sprite->setTextureRect({0, 0, 1, 1});
        node = sprite;
    } else if (kind == "label") {
        const auto label = Label::create();
        const pugi::xml_attribute size = element.attribute("fontSize");
        label->setFont(text("font"), size ? _file.toNumber(size) : TextFormat().fontSize);
        node = label;
    } else if (kind == "button") {
        node = ui::Button::create();
    } else if (kind == "clip") {
        const auto layout = ui::Layout::create();
        layout->setClippingEnabled(true);
        node = layout;
    } else if (kind == "particles") {
        node = ParticleSystem::create(text("file"));
    } else if (kind == "skeleton") {
        node = SkeletonNode::create(Rig::load(text("file"), SkeletonAtlas::load(text("atlas"))));
    }

    // Unknown elements, classes without a reader and nodes that could not be created all end here.
    if (!node)
        _file.fail("cannot make <" + kind + " name=\"" + text("name") + "\">");
    return node;
}

void SceneBuilder::setAttributes(Node& node, pugi::xml_node element, pugi::xml_node include) {
    std::vector<pugi::xml_attribute> attributes;
    for (const pugi::xml_attribute attribute : element.attributes()) {
        // What the include gives replaces the root's own attribute of that name: "pos" on both
        // means that only the include's is set. For an element that is not included, `include` is
        // an empty node and nothing is left out.
        if (!include.attribute(attribute.name()))
            attributes.push_back(attribute);
    }
    for (const pugi::xml_attribute attribute : include.attributes()) {
        if (!isOneOf(attribute.name(), {"play", "loop"}))
            attributes.push_back(attribute);
    }
    std::ranges::stable_sort(attributes, {}, [](pugi::xml_attribute each) { return getPropertyRank(each.name()); });

    EditorScenes::RelativeNode relative{&node, {}, {}};
    for (const pugi::xml_attribute attribute : attributes) {
        const std::string_view name = attribute.name();
        // createNode has already used these.
        if (isOneOf(name, {"class", "file", "atlas", "font", "fontSize"}))
            continue;
        if (isOneOf(name, {"onClick", "onTouch", "onEvent"}))
            bindCallback(node, attribute);
        else if (const NodeSetter set = readNodeProperty(_file, attribute))
            set(node);

        // Plain points such as "120, 40" need no note; "50%, 0" does, as its result depends on the
        // parent's size.
        if (name == "pos" || name == "size") {
            if (const auto measure = Measure::parse(attribute.value()); measure && measure->isRelative())
                (name == "pos" ? relative.position : relative.size) = measure;
        }
    }
    if (relative.position || relative.size)
        _scenes._relativeNodes.push_back(relative);
}

void SceneBuilder::bindCallback(Node& node, pugi::xml_attribute attribute) {
    auto* widget = dynamic_cast<ui::Widget*>(&node);
    if (!widget)
        return _file.reject(attribute);
    widget->setTouchEnabled(true);

    using Handler = WidgetCallbackHandler;
    const std::string_view kind = attribute.name();
    if (kind == "onClick") {
        widget->setClickCallback(locate(node, &Handler::onLocateClickCallback, attribute.value()));
    } else if (kind == "onTouch") {
        // An event callback is wrapped only if one was found, as the wrapper would otherwise hide
        // that it is empty.
        widget->setTouchCallback(locate(node, &Handler::onLocateTouchCallback, attribute.value()));
    } else if (const auto callback = locate(node, &Handler::onLocateEventCallback, attribute.value())) {
        widget->setTouchCallback(
            [callback](Ref* sender, ui::Widget::TouchEventType type) { callback(sender, static_cast<int>(type)); });
    }
}

} // namespace engine
