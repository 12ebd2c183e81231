#pragma once

#include "engine/scene/Layer.h"
#include "zb/NodeExt.h"

// The base of every screen, and the type "layerext". It raises the event lists "appearance" (on first entering the
// scene), "on_exit" (on every exit, also when it is covered) and "disappearance" (when asked to close).
class LayerExt : public engine::Layer, public NodeExt {
public:
    ENGINE_CREATE(LayerExt)

    bool init() override;
    void onEnter() override;
    void onExit() override;
    engine::Node* as_node_pointer() override { return this; }

    // Adds "close" and "disappearance".
    MenuCallback get_callback_by_description(const std::string& description) override;
    // Adds "dispatchbackbutton".
    bool setProperty(const std::string& name, const std::string& value) override;
    using NodeExt::setProperty;

    virtual void appearance();
    // Closes the screen. A "disappearance" list must end by removing the layer; without one, the layer removes itself
    // on the next action step.
    virtual void disappearance();
    // Whether the back key closes this screen, and then goes no further.
    void setDisapparanceOnBackButton(bool closes) { _closesOnBackKey = closes; }

    // A layer that blocks all input while the screen waits for something, with the image spinning at its centre.
    void initBlockLayer(const std::string& image);
    // It goes by itself after that many seconds.
    void pushBlockLayer(bool showsImage, float duration);
    void popBlockLayer();
    // Null before initBlockLayer().
    LayerExt* getBlockLayer() const { return _blockLayer; }

private:
    IntrusivePtr<LayerExt> _blockLayer;
    IntrusivePtr<engine::Node> _blockImage;
    bool _hasAppeared = false;
    bool _closesOnBackKey = false;
};

// Makes the back key run the layer's event list "onexit".
void setKeyDispatcherBackButton(LayerExt* layer);

// Loads a LayerExt and pushes it exclusively. Without a scene, or without such a layer in the file, nothing happens.
void pushLayerFromFile(SmartScene* scene, const std::string& path);
