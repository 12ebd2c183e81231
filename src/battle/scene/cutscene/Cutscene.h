#pragma once

#include "battle/scene/cutscene/Dialogs.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Scene.h"
#include "zb/ui/NodeCsb.h"

#include <string>

// The little film before a boss level: the root of an editor scene whose timeline starts the dialogs. After the last
// one the boss is shown, and the scene pops itself. docs/cut-scenes.md tells how to make one.
class Cutscene final : public engine::Scene, public NodeCsb {
public:
    ENGINE_CREATE(Cutscene)
    ~Cutscene() override;

    bool init() override;
    void onEnter() override;

    // Starts the animation "begin".
    void onLoadedCsb(const std::string& path) override;
    ClickCallback onLocateClickCallback(const std::string& name) override;
    // Reads the lines, the boss and the name of the closing animation.
    void loadData(const std::string& path);

private:
    engine::Node* getBackground();
    void createBoss();
    void showBoss();

    void onFrameEvent(const std::string& event);
    bool onTouchBegan();
    // Unless forced, a line that is still being typed is only completed. False while the next dialog waits for its cue.
    bool nextStep(bool force);
    void showNextLine();
    void playEnding();
    void finish();

    Dialogs _dialogs;
    IntrusivePtr<engine::Node> _boss;
    IntrusivePtr<engine::Timeline> _bossTimeline;
    IntrusivePtr<engine::Timeline> _timeline;
    std::string _endAnimation;
    std::string _bossName;
    bool _isEnding = false;
    bool _isFinished = false;
};
