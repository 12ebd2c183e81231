#pragma once

#include "meta/tutorial/Tutorial.h"
#include "zb/IntrusivePtr.h"
#include "zb/NodeExt.h"
#include "zb/ui/SmartScene.h"

#include <cstddef>
#include <string>
#include <vector>

// A developer's look at the tutorials one by one, outside the game's flow: a list of every tutorial as a text button,
// each of which shows that tutorial's page over the scene. The back key leaves it.
class TestScene final : public SmartScene, public NodeExt {
public:
    ENGINE_CREATE(TestScene)

    bool init() override;
    engine::Node* as_node_pointer() override { return this; }
    // Adds "close", which leaves the scene.
    MenuCallback get_callback_by_description(const std::string& description) override;

    // Replaces the page that is shown, if any.
    void tutorialShow(std::size_t index);
    const std::vector<std::string>& getTutorialFiles() const { return _tutorialFiles; }
    Tutorial* getShownTutorial() const { return _shownTutorial.get(); }

private:
    void tutorialInit();

    std::vector<std::string> _tutorialFiles;
    std::vector<std::string> _tutorialNames;
    IntrusivePtr<Tutorial> _shownTutorial;
};
