/*
 * Writes the current A/B test values into text lines numbered from 0, and draws new ones at the
 * press of a button. Entering the scene and regenerating both go through displayABTests(), so the
 * lines show the values as they are then.
 */
#include "devtools/ABTestCheatNode.h"

#include "app/ABTest.h"
#include "devtools/CheatNode.h"
#include "engine/widgets/Text.h"
#include "zb/NodeUtils.h"
#include "zb/xml/Properties.h"

void ABTestCheatNode::onEnter() {
    NodeExt_::onEnter();
    displayABTests();
    setVisible(CheatNode::isDeveloperMode());
}

MenuCallback ABTestCheatNode::get_callback_by_description(const std::string& description) {
    if (description == "ab") {
        return [this](engine::Ref*) { regenerateABTests(); };
    }
    return nullptr;
}

void ABTestCheatNode::displayABTests() {
    const std::vector<std::string> values = ABTest::shared().getValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (auto* line = getNodeByPath<engine::ui::Text>(this, "tests/" + std::to_string(i))) {
            line->setString(values[i]);
        }
    }
    // Comes after the loop, so that the layout is done with the new texts.
    if (engine::Node* tests = getNodeByPath(this, "tests")) {
        xmlLoader::setProperty(tests, "do_layout", "auto_size");
    }
}

void ABTestCheatNode::regenerateABTests() {
    ABTest::shared().regenerate();
    displayABTests();
}
