#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "zb/IntrusivePtr.h"

#include <string>
#include <utility>
#include <vector>

enum class PushLayerMode { AsAsked = 0, AlwaysExclusive = 1, NeverExclusive = 2 };

// The scene that every screen lives on: a main layer, and stacks of layers pushed over it. An exclusive push opens a
// new stack, stops the one below and fades a shadow in between them. Nobody tells the scene that a layer has closed:
// a layer just leaves, and when it was the last of its stack the one below runs again. In a scene that never stops its
// layers, a layer that asks to be exclusive still has a shadow beneath it while it is there.
class SmartScene : public engine::Scene {
public:
    using LayerPtr = IntrusivePtr<engine::Layer>;

    ENGINE_CREATE(SmartScene)

    using Scene::init;
    bool init(LayerPtr mainLayer);

    // The director's running scene, or null when that is of another kind.
    static SmartScene* getRunning();
    // How dark every shadow gets, from 0 to 255.
    static void setOpacityBackLayer(int opacity);

    // Also removes everything that was pushed.
    void resetMainLayer(LayerPtr layer);
    engine::Layer* getMainLayer() const { return _mainLayer; }

    // Takes over the layer's on-exit callback. A deferred layer appears only once its shadow has faded in; keepZ
    // leaves the layer its own z order in place of the next free one. Refused while there is no main layer.
    void pushLayer(LayerPtr layer, bool exclusive = true, bool deferred = false, bool keepZ = false);

    // Removes every child, the main layer included.
    virtual void clearStack();

    // Whether a window that asks for the player's attention stands over the layer: one pushed exclusive over it, one
    // that asked to be and was not, or one pushed where nothing may stop. Those pushed as they were asked, not
    // exclusive, such as a second field beside the first, ask for nothing.
    bool isUnderWindow(const engine::Node& layer) const;

    void onEnter() override;
    void onExit() override;

    const std::string& getShadowResource() const { return _shadowResource; }
    void setShadowResource(const std::string& image) { _shadowResource = image; }
    float getDurationShadowFade() const { return _shadowFadeSeconds; }
    void setDurationShadowFade(float seconds) { _shadowFadeSeconds = seconds; }
    // Only kept: it is the back-layer opacity that shadows fade to.
    float getOpacityShadowFade() const { return _shadowFadeOpacity; }
    void setOpacityShadowFade(float opacity) { _shadowFadeOpacity = opacity; }
    engine::Color3B getColorShadow() const { return _shadowColor; }
    void setColorShadow(engine::Color3B color) { _shadowColor = color; }
    PushLayerMode getPushMode() const { return _pushMode; }
    void setPushMode(PushLayerMode mode) { _pushMode = mode; }

protected:
    virtual void onLayerPushed(LayerPtr /*layer*/) {}
    virtual void onLayerPoped(LayerPtr /*layer*/) {}

private:
    using Stack = std::vector<LayerPtr>;

    void deferPush(LayerPtr layer, bool exclusive);
    void attach(const LayerPtr& layer, bool exclusive, int z);
    int getNextZ() const;
    void on_layerClosed(LayerPtr layer);
    void dismiss(Stack layers);
    // These take a copy: a layer's enter and exit handling may change the stacks.
    void activate(Stack layers);
    void deactivate(Stack layers);

    IntrusivePtr<engine::Node> makeShadow(int z);
    void pushShadow(int z);
    void popShadow();
    static void fadeAway(const IntrusivePtr<engine::Node>& shadow, float seconds);
    void onShadowAppearanceEnded();

    LayerPtr _mainLayer;
    std::vector<Stack> _stacks; // the first holds the main layer; only the last one runs
    std::vector<IntrusivePtr<engine::Node>> _shadows;
    // The shadows of layers that asked to be exclusive and were not, by layer.
    std::vector<std::pair<const engine::Layer*, IntrusivePtr<engine::Node>>> _shades;
    // The windows pushed while nothing may stop, and those that each such asking layer stopped beneath it.
    std::vector<const engine::Layer*> _windows;
    std::vector<std::pair<const engine::Layer*, Stack>> _held;

    // A pushed layer's exit means that it has closed, unless the scene is leaving or is stopping that layer itself.
    bool _armed = false;
    const engine::Layer* _layerBeingStopped = nullptr;

    LayerPtr _pendingLayer;
    LayerPtr _placeholder; // blocks input until the pending layer is pushed
    bool _pendingExclusive = false;

    std::string _shadowResource = "images/square.png";
    float _shadowFadeSeconds = 0.2f;
    float _shadowFadeOpacity = 128;
    engine::Color3B _shadowColor = engine::kBlack;
    PushLayerMode _pushMode = PushLayerMode::AsAsked;
};
