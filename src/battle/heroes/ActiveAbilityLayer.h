#pragma once

#include "battle/heroes/progression/HeroModel.h"
#include "zb/nodes/LayerExt.h"

#include <functional>
#include <memory>

// The HUD's button of one active ability of the chosen hero. A press casts it through the registered doll and starts
// the cooldown: the button hides while a bar fills over the ability's "cooldown", and comes back when it is full.
class ActiveAbilityLayer final : public LayerExt {
public:
    // Counts a cooldown; idle until run.
    class AbilityTimer final {
    public:
        AbilityTimer(engine::Node* owner, float duration, std::function<void()> onRun, std::function<void()> onFinish,
                     std::function<void(float percent)> onProgress);
        // Starts over when running.
        void run();
        void update(float dt);
        bool isRunning() const { return _running; }

    private:
        bool _running = false;
        float _elapsed = 0;
        engine::Node* _owner;
        float _duration;
        std::function<void()> _onRun;
        std::function<void()> _onFinish;
        std::function<void(float)> _onProgress;
    };

    static constexpr const char* kLayout = "ini/units/heroes/active_ability.xml";
    // In the bottom right corner, which the maps keep free of the road and the tower places: side by side, right of
    // the robot's skills and under the heroes' portraits, each with its name under it, between it and the bottom of
    // the screen: over it, the name stood as near the portrait above as its own button, and read as the hero's. From
    // the right edge of the screen, and the bottom.
    static constexpr float kFirstRightInset = 140;
    static constexpr float kSecondRightInset = 52;
    static constexpr float kHeight = 72;
    static constexpr float kScale = 0.85f;

    ENGINE_CREATE(ActiveAbilityLayer)

    bool init() override;
    void update(float dt) override;
    MenuCallback get_callback_by_description(const std::string& description) override;

    // Takes the icon and the cooldown of the hero chosen now.
    void setAbility(heroes::Ability ability);
    heroes::Ability getAbility() const { return _ability; }
    const AbilityTimer* getTimer() const { return _timer.get(); }

private:
    void begin();
    void finish();
    void percent(float value);

    heroes::Ability _ability = heroes::Ability(heroes::kAbilityCount);
    std::unique_ptr<AbilityTimer> _timer;
};
