/*
 * Builds health bars, each a progress timer over a background picture, and sets their fill from a
 * health ratio. Both init methods call build first, because it creates the _bar that they then
 * position.
 */
#include "battle/units/IndicatorNode.h"

#include "engine/actions/Actions.h"
#include "zb/ui/ImageManager.h"

#include <algorithm>

using engine::make;

namespace {

// Marks the squeeze so that setProgressHealth can tell whether one is still running.
constexpr int kSqueezeTag = 291;
constexpr float kSqueezeFromLoss = 5; // percent
constexpr float kSqueezeSeconds = 0.05f;
constexpr float kSqueezeEase = 1.5f;

} // namespace

bool IndicatorNode::init() {
    static const std::string back = "gamescene::hpbar/hpbar_red1.png";
    static const std::string bar = "gamescene::hpbar/hpbar_red2.png";
    static const std::string plain = "images/square.png";
    // The background's frame decides for both pictures: without it, both fall back to the plain
    // square.
    const bool hasFrames = ImageManager::shared().spriteFrame(back) != nullptr;
    build(hasFrames ? back : plain, hasFrames ? bar : plain);
    _bar->setMidpoint({0, 0.5f});
    _bar->setAnchorPoint({0, 0.5f});
    // The anchor is on the left edge, so moving the bar left by half its width centres it on the
    // node again.
    _bar->setPositionX(-_bar->getContentSize().width / 2);
    return Node::init();
}

engine::Node* IndicatorNode::build(const std::string& backImage, const std::string& barImage) {
    setName("health_indicator");
    const IntrusivePtr<engine::Sprite> back = ImageManager::sprite(backImage);
    if (back) {
        addChild(back, -1, "back");
    }
    _bar = make<engine::ProgressTimer>();
    if (const IntrusivePtr<engine::Sprite> picture = ImageManager::sprite(barImage)) {
        _bar->setSprite(picture);
    }
    _bar->setType(engine::ProgressTimer::Type::Bar);
    // Only the width follows the percentage; the midpoint set by each init decides towards which
    // side it shrinks.
    _bar->setBarChangeRate({1, 0});
    _bar->setPercentage(100);
    addChild(_bar, 1, "progress");
    return back;
}

void IndicatorNode::setProgressHealth(float ratio) {
    const float percentage = std::clamp(100 * ratio, 0.f, 100.f);
    // The bar still holds the old value here, so this must precede setPercentage. A fall from 80
    // to 50 squeezes the node, one from 52 to 50 does not, and a running squeeze is not started
    // again.
    if (_bar->getPercentage() > percentage + kSqueezeFromLoss && !getActionByTag(kSqueezeTag)) {
        runAction(
            engine::sequence(make<engine::EaseOut>(make<engine::ScaleTo>(kSqueezeSeconds, 0.8f, 1.f), kSqueezeEase),
                             make<engine::EaseIn>(make<engine::ScaleTo>(kSqueezeSeconds, 1.f), kSqueezeEase)),
            kSqueezeTag);
    }
    _bar->setPercentage(percentage);
}

bool ProgressIndicatorNode::init() {
    if (Node* back = build("gamescene::hp_progress_bg.png", "gamescene::hp_progress.png")) {
        back->setAnchorPoint({});
    }
    _bar->setMidpoint({});
    _bar->setAnchorPoint({});
    return Node::init();
}
