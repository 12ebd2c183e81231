#pragma once

#include "zb/nodes/NodeExt_.h"

// The developer's list of A/B tests: which variant of each test this device runs, and a button "ab" that draws them
// all anew. Its layout gives it a container "tests" of text lines named "0", "1" and so on. It shows itself only in
// developer mode, as it enters.
class ABTestCheatNode final : public NodeExt_ {
public:
    ENGINE_CREATE(ABTestCheatNode)

    void onEnter() override;
    // Knows "ab" and nothing else.
    MenuCallback get_callback_by_description(const std::string& description) override;

    // Lines beyond the tests keep their text; tests beyond the lines are not shown.
    void displayABTests();
    void regenerateABTests();
};
