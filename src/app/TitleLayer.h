#pragma once

#include "app/JobLoadResources.h"
#include "engine/editor/Timeline.h"
#include "zb/nodes/LayerExt.h"
#include "zb/ui/NodeCsb.h"
#include "zb/ui/SmartScene.h"

// The first screen. It shows the title while the rest of the start-up runs as a sequence of jobs, the last of which
// replaces it with the world map or the first level.
class TitleLayer final : public LayerExt, public NodeCsb {
public:
    ENGINE_CREATE(TitleLayer)

    static IntrusivePtr<SmartScene> scene();

    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    // Closing the title ends the game.
    void disappearance() override;

    // Reads `resources`.
    bool loadXmlEntity(const std::string& tag, pugi::xml_node element) override;
    void onLoadedCsb(const std::string& path) override;
    MenuCallback get_callback_by_description(const std::string& description) override;
    // Knows "select_difficult", "difficultSelected" and "openurl:".
    ClickCallback onLocateClickCallback(const std::string& name) override;

private:
    void createJobs();
    void showLoadPropgress();
    static void runGame();
    static void difficultSelected(engine::Ref* sender);

    JobSequence _sequence;
    std::vector<JobLoadResources::Atlas> _atlases;
    IntrusivePtr<engine::Timeline> _timeline; // null without the editor scene
};
