#pragma once

#include "engine/actions/ActionList.h"
#include "engine/base/Affine.h"
#include "engine/base/Color.h"
#include "engine/base/IntrusivePtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EventListener;
class Renderer;
class Scene;
class ShaderProgram;

// A thing in the scene graph: a place, a size, a tint and children, which it owns.
//
// A node is running from onEnter() to onExit(). Only then do its actions, timers and listeners work; at other times
// they wait. Game code may call the two on an attached child itself: an exited subtree is still drawn but stands still
// and takes no input, which is all there is to modal dialogs and to pausing a battle.
class Node : public Ref {
public:
    using Children = std::vector<IntrusivePtr<Node>>;
    static constexpr int kNoTag = -1;

    ENGINE_CREATE(Node)
    Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;
    virtual bool init() { return true; }

    const std::string& getName() const { return _name; }
    void setName(std::string_view name) { _name = name; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    // Place. Every move goes through setPosition(Vec2); the other scale setters do not go through setScale(x, y).
    Vec2 getPosition() const { return _position; }
    virtual void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(x, _position.y); }
    void setPositionY(float y) { setPosition(_position.x, y); }

    float getScale() const { return _scale.x; }
    float getScaleX() const { return _scale.x; }
    float getScaleY() const { return _scale.y; }
    virtual void setScale(float x, float y);
    void setScale(float scale) { Node::setScale(scale, scale); }
    void setScaleX(float x) { Node::setScale(x, _scale.y); }
    void setScaleY(float y) { Node::setScale(_scale.x, y); }

    // Degrees, clockwise.
    float getRotation() const { return _rotation; }
    void setRotation(float degrees);
    Vec2 getSkew() const { return _skew; }
    void setSkew(Vec2 degrees);

    // The point, as a fraction of the size, that the node turns and scales about and that its position names.
    Vec2 getAnchorPoint() const { return _anchor; }
    void setAnchorPoint(Vec2 anchor);
    // Makes the position name the lower left corner instead, as it does for layers and scenes.
    void setIgnoreAnchorForPosition(bool ignore);
    bool isIgnoringAnchorForPosition() const { return _ignoreAnchorForPosition; }

    // The getter is virtual for nodes that work their size out only when asked.
    virtual Size getContentSize() const { return _contentSize; }
    virtual void setContentSize(Size size);

    const Affine& getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToWorldSpace(Vec2 point) const { return getNodeToWorldTransform().apply(point); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
    // In the parent's space.
    virtual Rect getBoundingBox() const;

    // Looks.
    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisibleInTree() const;

    Color3B getColor() const { return _color; }
    void setColor(Color3B color);
    std::uint8_t getOpacity() const { return _opacity; }
    void setOpacity(std::uint8_t opacity);
    // What it is drawn with: its own value times what a cascading parent hands down. Cascading is off at first.
    Color3B getDisplayedColor() const { return _displayedColor; }
    std::uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled);

    // Null stands for the default program.
    ShaderProgram* getShaderProgram() const;
    virtual void setShaderProgram(ShaderProgram* program);

    // Order. Siblings are drawn by rising local z, ties as they were added, those below 0 behind their parent. A global
    // z lifts or sinks this one node's own drawing against the whole scene.
    int getLocalZOrder() const { return _localZ; }
    void setLocalZOrder(int z);
    float getGlobalZOrder() const { return _globalZ; }
    void setGlobalZOrder(float z) { _globalZ = z; }
    bool isInFrontOf(const Node& other) const;

    // Family. A child that has a parent already is taken from it, with its actions and timers. Null is ignored.
    virtual void addChild(IntrusivePtr<Node> child);
    void addChild(IntrusivePtr<Node> child, int z);
    void addChild(IntrusivePtr<Node> child, int z, int tag);
    void addChild(IntrusivePtr<Node> child, int z, std::string_view name);

    // Leaving a running parent always calls onExit(), also on a node that had exited before: that is how a covered
    // layer tells that it is gone. The node may be dead when the call returns.
    void removeFromParent(bool withCleanup = true);
    void removeChild(Node* child, bool withCleanup = true);
    void removeChildByName(std::string_view name, bool withCleanup = true);
    void removeAllChildren(bool withCleanup = true);

    // In drawing order as of the last frame, with newer ones at the end. Copy the list before a loop that may change
    // it. A container that keeps its content in an inner node overrides this and addChild().
    virtual const Children& getChildren() const { return _children; }
    // The direct children, whatever getChildren() answers.
    const Children& getOwnChildren() const { return _children; }
    std::size_t getChildrenCount() const { return getChildren().size(); }
    virtual Node* getChildByName(std::string_view name) const;
    Node* getChildByTag(int tag) const;
    template <typename T>
    T* getChild(std::string_view name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    Node* getParent() const { return _parent; }
    // The scene at the root of its tree, if there is one.
    Scene* getScene() const;

    void sortChildren();
    // Sorts every node whose order has changed. The director calls it once a frame, drawn or not.
    static void sortAllPending();

    // Life.
    bool isRunning() const { return _running; }
    virtual void onEnter();
    virtual void onExit();
    // Called at the start of every onExit(). There is room for one.
    void setOnExitCallback(std::function<void()> callback) { _onExitCallback = std::move(callback); }
    const std::function<void()>& getOnExitCallback() const { return _onExitCallback; }
    // Drops the actions and timers of the whole subtree.
    virtual void cleanup();

    // Holds the actions, timers and listeners of this node alone.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // Actions. Null is ignored. The pointer that comes back lives as long as the action runs.
    Action* runAction(IntrusivePtr<Action> action);
    Action* runAction(IntrusivePtr<Action> action, int tag);
    void stopAction(Action* action) { _actions.stop(action); }
    void stopActionByTag(int tag) { _actions.stop(_actions.findByTag(tag)); }
    void stopAllActionsByTag(int tag);
    void stopAllActions() { _actions.stopAll(); }
    Action* getActionByTag(int tag) const { return _actions.findByTag(tag); }
    std::size_t getRunningActionCount() const { return _actions.size(); }

    // Timers; see Scheduler.
    virtual void update(float /*dt*/) {}
    void scheduleUpdate();
    void unscheduleUpdate();
    void schedule(std::string_view key, float interval, std::function<void(float)> callback);
    void scheduleOnce(std::string_view key, float delay, std::function<void(float)> callback);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    void unscheduleAll();

    // Drawing. visit() draws the subtree, draw() this node alone.
    virtual void visit(Renderer& renderer, const Affine& parentToWorld);
    virtual void draw(Renderer& /*renderer*/, const Affine& /*toWorld*/) {}

protected:
    // The two halves of visit(), for overrides that wrap or filter it: the node and its children in order, and one
    // child.
    void visitContents(Renderer& renderer, const Affine& toWorld);
    virtual void visitChild(Node& child, Renderer& renderer, const Affine& toWorld) { child.visit(renderer, toWorld); }

private:
    friend class EventDispatcher;

    void detach(Node& child, bool withCleanup);
    void markChildrenUnsorted();
    void refreshDisplayedColor();
    void refreshDisplayedOpacity();
    void holdTimersIfPaused();

    Vec2 _position;
    Vec2 _scale{1, 1};
    Vec2 _skew;
    Vec2 _anchor;
    float _rotation = 0;
    Size _contentSize;
    mutable Affine _transform;
    mutable bool _transformStale = false;
    bool _ignoreAnchorForPosition = false;

    bool _visible = true;
    bool _cascadeColor = false;
    bool _cascadeOpacity = false;
    Color3B _color;
    Color3B _displayedColor;
    std::uint8_t _opacity = kOpaque;
    std::uint8_t _displayedOpacity = kOpaque;
    IntrusivePtr<Ref> _shaderProgram;

    int _localZ = 0;
    float _globalZ = 0;
    std::uint64_t _arrival = 0; // when it was added, to break ties of z
    Node* _parent = nullptr;
    Children _children;
    bool _childrenUnsorted = false;

    bool _running = false;
    bool _paused = true;
    bool _leavingParent = false;
    int _tag = kNoTag;
    std::string _name;
    std::function<void()> _onExitCallback;
    ActionList _actions{*this};
    std::vector<EventListener*> _listeners;
};

} // namespace engine
