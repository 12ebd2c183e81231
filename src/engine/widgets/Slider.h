#pragma once

#include "engine/render/Sprite.h"
#include "engine/widgets/Layout.h"

namespace engine::ui {

// A ball that is dragged along a bar to choose a whole percentage; a second bar shows up to the ball. A touch on
// the bar brings the ball there. The slider is as large as its bar. Images are frame names, files, or empty.
class Slider : public Widget {
public:
    enum class EventType { PercentageChanged, BallDown, BallUp, BallCancelled };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE(Slider)

    Slider();

    void loadBarTexture(const std::string& image);
    // Centred on the bar, with the margin that the two pictures' sizes leave.
    void loadProgressBarTexture(const std::string& image);
    void loadBallTextureNormal(const std::string& image);
    void loadBallTexturePressed(const std::string& image);
    void loadBallTextureDisabled(const std::string& image);
    // The part of the bars that stretches, in points from their top left. An empty one turns nine-slicing off.
    void setCapInsets(const Rect& center);

    // Kept within 0 to 100. The callback hears only of what the player does, not of this.
    void setPercent(int percent);
    int getPercent() const { return _percent; }

    void setEventCallback(EventCallback callback) { _eventCallback = std::move(callback); }

    bool hitTest(Vec2 worldPoint) const override;

private:
    void onSizeChanged() override { arrange(); }
    void onStateChanged() override { arrange(); }
    void onTouch(TouchEventType type, const Touch& touch) override;
    void arrange();
    void notify(EventType type);

    IntrusivePtr<Sprite> _bar;
    IntrusivePtr<Layout> _progressWindow;
    IntrusivePtr<Sprite> _progress;
    IntrusivePtr<Sprite> _ball;
    IntrusivePtr<SpriteFrame> _ballNormal;
    IntrusivePtr<SpriteFrame> _ballPressed;
    IntrusivePtr<SpriteFrame> _ballDisabled;
    Rect _capInsets;
    int _percent = 0;
    EventCallback _eventCallback;
};

} // namespace engine::ui
