/*
 * Keeps the scene's layers in a stack of stacks, the last of which is the one in play. An
 * exclusive push opens a new stack and stops the layers of the one beneath; any other joins the
 * last stack. attach() gives a layer an exit callback that leads to on_layerClosed(), which drops
 * the layer from the lists, fades its shadow and starts what it had covered. _armed and
 * _layerBeingStopped tell a closing from an exit that the scene itself causes. A deferred
 * exclusive push holds its place with an empty layer until the shadow has faded in.
 */
#include "zb/ui/SmartScene.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Director.h"
#include "zb/ui/ImageManager.h"

#include <algorithm>
#include <utility>

namespace {

// Leaves room for a shadow under each layer.
constexpr int kZStep = 2;

std::uint8_t backLayerOpacity = 204;

} // namespace

bool SmartScene::init(LayerPtr mainLayer) {
    if (!Scene::init()) {
        return false;
    }
    resetMainLayer(std::move(mainLayer));
    return true;
}

SmartScene* SmartScene::getRunning() {
    return dynamic_cast<SmartScene*>(engine::director().getRunningScene());
}

// The value is shared by the scenes and read when a shadow is made, so existing shadows keep
// theirs. Clamping before the cast keeps 300 from wrapping round to 44.
void SmartScene::setOpacityBackLayer(int opacity) {
    backLayerOpacity = static_cast<std::uint8_t>(std::clamp<int>(opacity, 0, engine::kOpaque));
}

void SmartScene::resetMainLayer(LayerPtr layer) {
    if (layer == _mainLayer) {
        return;
    }

    while (!_stacks.empty()) {
        // dismiss() takes a copy of the stack, since each closing edits the original; an emptied
        // stack is erased, which ends the loop.
        dismiss(_stacks.back());
    }
    _pendingLayer = _placeholder = nullptr;

    _mainLayer = std::move(layer);
    if (_mainLayer) {
        _stacks.push_back({_mainLayer});
        addChild(_mainLayer, 0);
    }
}

void SmartScene::clearStack() {
    // The lists are emptied before the children go, so their exit callbacks find no stack and
    // neither restart covered layers nor report a closing.
    _stacks.clear();
    _shadows.clear();
    _shades.clear();
    _windows.clear();
    _held.clear();
    removeAllChildren();
    resetMainLayer(nullptr);
}

bool SmartScene::isUnderWindow(const engine::Node& layer) const {
    for (auto stack = _stacks.begin(); stack != _stacks.end(); ++stack) {
        const auto place = std::ranges::find_if(*stack, [&](const LayerPtr& pushed) { return pushed.get() == &layer; });
        if (place == stack->end()) {
            continue;
        }
        // Anything in a lower stack is covered. In the last stack only windows and shaded layers
        // pushed after this one count; a layer in no stack is not under a window.
        if (std::next(stack) != _stacks.end()) {
            return true;
        }
        return std::any_of(std::next(place), stack->end(), [this](const LayerPtr& above) {
            return std::ranges::count(_windows, above.get()) > 0 ||
                   std::ranges::count(_shades, above.get(), &decltype(_shades)::value_type::first) > 0;
        });
    }
    return false;
}

void SmartScene::pushLayer(LayerPtr layer, bool exclusive, bool deferred, bool keepZ) {
    if (!layer) {
        return;
    }
    // A layer that is pushed once more gives up the place it had.
    if (layer->getParent() == this && layer != _mainLayer) {
        dismiss({layer});
    }
    if (_stacks.empty()) {
        engine::log("SmartScene: a layer was pushed before there was a main layer");
        return;
    }
    // Kept because the push mode may override it: a layer that asked to be exclusive and was
    // refused still gets a shade below.
    const bool asked = exclusive;
    if (_pushMode != PushLayerMode::AsAsked) {
        exclusive = _pushMode == PushLayerMode::AlwaysExclusive;
    }
    if (deferred) {
        deferPush(std::move(layer), exclusive);
        return;
    }

    const int z = keepZ ? layer->getLocalZOrder() : getNextZ();
    if (exclusive) {
        // One below the layer: over a top layer at 4, the new one gets 6 and its shadow 5.
        pushShadow(z - 1);
    } else if (asked) {
        // What is beneath goes on, but the player should see that this one asks for his attention first. The
        // windows opened over the play stop under it, as they would under an exclusive layer, and so show covered;
        // the play itself goes on.
        _shades.emplace_back(layer.get(), makeShadow(z - 1));
        Stack held;
        for (const LayerPtr& window : _stacks.back()) {
            // Only windows running now are taken, so closing this layer doesn't start one that an
            // earlier layer had stopped.
            if (window->isRunning() && std::ranges::count(_windows, window.get()) > 0) {
                held.push_back(window);
            }
        }
        deactivate(held);
        _held.emplace_back(layer.get(), std::move(held));
    }
    if (_pushMode == PushLayerMode::NeverExclusive && !exclusive) {
        _windows.push_back(layer.get());
    }
    attach(layer, exclusive, z);
}

void SmartScene::deferPush(LayerPtr layer, bool exclusive) {
    _pendingLayer = std::move(layer);
    _pendingExclusive = exclusive;
    if (exclusive && !_placeholder) {
        _placeholder = engine::Layer::create();
        pushLayer(_placeholder);
    }
}

int SmartScene::getNextZ() const {
    return _stacks.back().back()->getLocalZOrder() + kZStep;
}

void SmartScene::attach(const LayerPtr& layer, bool exclusive, int z) {
    // The layer takes its place before it enters, since entering may push the next one.
    const Stack covered = exclusive ? _stacks.back() : Stack();
    if (exclusive) {
        _stacks.emplace_back();
    }
    _stacks.back().push_back(layer);

    // The scene is held weakly, as the callback may outlive it, and the layer by plain pointer, as
    // a counted one would make the layer own itself.
    layer->setOnExitCallback([scene = engine::WeakPtr<SmartScene>(this), layer = layer.get()] {
        if (const auto self = scene.lock(); self && self->_armed && layer != self->_layerBeingStopped) {
            self->on_layerClosed(layer);
        }
    });
    addChild(layer, z);
    // A layer that closed itself while entering covers nothing, so those beneath keep running.
    if (layer->getParent() == this) {
        deactivate(covered);
    }
    onLayerPushed(layer);
}

void SmartScene::on_layerClosed(LayerPtr layer) {
    const auto stack = std::ranges::find_if(_stacks, [&](const Stack& s) { return std::ranges::count(s, layer) > 0; });
    // dismiss() arrives here a second time after the exit callback; the layer is then in no stack
    // and nothing is done twice.
    if (stack == _stacks.end()) {
        return;
    }

    std::erase(*stack, layer);
    if (const auto shade = std::ranges::find(_shades, layer.get(), &decltype(_shades)::value_type::first);
        shade != _shades.end()) {
        fadeAway(shade->second, _shadowFadeSeconds);
        _shades.erase(shade);
    }
    if (stack->empty()) {
        const bool wasBase = stack == _stacks.begin();
        const Stack uncovered = wasBase ? Stack() : *std::prev(stack);
        _stacks.erase(stack);
        if (!wasBase && layer != _placeholder) {
            popShadow();
        }
        activate(uncovered);
    }
    std::erase(_windows, layer.get());
    if (const auto held = std::ranges::find(_held, layer.get(), &decltype(_held)::value_type::first);
        held != _held.end()) {
        Stack windows = std::move(held->second);
        _held.erase(held);
        // Those that an exclusive layer has covered since wait for it.
        std::erase_if(windows, [this](const LayerPtr& window) {
            return _stacks.empty() || std::ranges::count(_stacks.back(), window) == 0;
        });
        activate(windows);
    }
    if (layer != _mainLayer) {
        onLayerPoped(layer);
    }
}

void SmartScene::dismiss(Stack layers) {
    for (const LayerPtr& layer : layers) {
        layer->removeFromParent();
        // Its exit has seen to this, unless the scene is not running.
        on_layerClosed(layer);
    }
}

void SmartScene::activate(Stack layers) {
    for (const LayerPtr& layer : layers) {
        // Checked for each layer in turn, because entering one may close or stop another.
        if (_armed && !layer->isRunning() && layer->getParent() == this) {
            layer->onEnter();
        }
    }
}

void SmartScene::deactivate(Stack layers) {
    for (const LayerPtr& layer : layers) {
        if (!layer->isRunning()) {
            continue;
        }
        // The earlier value is restored rather than null, since an exit may stop further layers
        // within it.
        const engine::Layer* outer = std::exchange(_layerBeingStopped, layer.get());
        layer->onExit();
        _layerBeingStopped = outer;
    }
}

void SmartScene::onEnter() {
    // A layer that was removed while the scene was away would keep those below it stopped for good.
    for (const Stack& stack : std::vector(_stacks)) {
        for (const LayerPtr& layer : stack) {
            if (layer->getParent() != this) {
                on_layerClosed(layer);
            }
        }
    }

    _armed = true;
    Scene::onEnter();
    // Entering the scene enters its children, covered ones included, so the lower stacks are
    // stopped again afterwards. The bound is written index + 1 because size() - 1 would wrap round
    // on an empty list.
    for (std::size_t index = 0; index + 1 < _stacks.size(); ++index) {
        deactivate(_stacks[index]);
    }
    if (!_stacks.empty()) {
        activate(_stacks.back());
    }
}

void SmartScene::onExit() {
    // Cleared first, so the exits that follow don't count as closings and the stacks are there
    // when the scene returns.
    _armed = false;
    if (!_stacks.empty()) {
        deactivate(_stacks.back());
    }
    Scene::onExit();
}

IntrusivePtr<engine::Node> SmartScene::makeShadow(int z) {
    IntrusivePtr<Node> shadow = ImageManager::sprite(_shadowResource);
    if (!shadow) {
        // An empty node takes the place of a missing image, so the fade still runs and its end is
        // still reported.
        shadow = Node::create();
    }

    const engine::Size screen = engine::director().getDesignSize();
    shadow->setScale(screen.width, screen.height);
    shadow->setPosition(screen.center());
    shadow->setColor(_shadowColor);
    shadow->setOpacity(0);
    shadow->runAction(engine::sequence(engine::make<engine::FadeTo>(_shadowFadeSeconds, backLayerOpacity),
                                       engine::make<engine::CallFunc>([this] { onShadowAppearanceEnded(); })));
    addChild(shadow, z, "shadow");
    return shadow;
}

void SmartScene::pushShadow(int z) {
    _shadows.push_back(makeShadow(z));
}

void SmartScene::fadeAway(const IntrusivePtr<engine::Node>& shadow, float seconds) {
    // This also cancels an unfinished appearance, whose final call then doesn't come.
    shadow->stopAllActions();
    shadow->runAction(engine::sequence(engine::make<engine::FadeOut>(seconds), engine::make<engine::RemoveSelf>()));
}

void SmartScene::popShadow() {
    if (_shadows.empty()) {
        return;
    }
    const IntrusivePtr<Node> shadow = std::move(_shadows.back());
    _shadows.pop_back();
    fadeAway(shadow, _shadowFadeSeconds);
}

void SmartScene::onShadowAppearanceEnded() {
    if (!_placeholder) {
        return;
    }
    // The placeholder is dismissed while the member still names it; on_layerClosed() compares with
    // it to leave the shadow in place.
    dismiss({_placeholder});
    _placeholder = nullptr;

    // The pending layer inherits the placeholder's shadow.
    const LayerPtr layer = std::exchange(_pendingLayer, nullptr);
    if (!_pendingExclusive) {
        popShadow();
    }
    if (!_stacks.empty()) {
        attach(layer, _pendingExclusive, getNextZ());
    }
}
