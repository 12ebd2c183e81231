#pragma once

#include "support/TemporaryFolder.h"
#include "zb/NodeExt.h"
#include "zb/ui/SmartScene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

// For tests that build nodes from xml written in the test. Files given to write() hide those of the shipped data,
// and a layered scene is running. The test fails on any report of a missing thing that it has not taken.
class XmlTest : public testing::Test {
protected:
    XmlTest();
    ~XmlTest() override;

    void write(const std::string& name, std::string_view content);

    // Builds the node, and adds it to the running scene's main layer. Null when it is not a T.
    template <class T = engine::Node>
    T* show(std::string_view xml) {
        return dynamic_cast<T*>(showNode(xml));
    }
    NodeExt* showExt(std::string_view xml) { return show<NodeExt>(xml); }

    void pass(float seconds);
    // The reports since the last call, as "property: colour".
    std::vector<std::string> takeReports();

    IntrusivePtr<engine::Layer> _stage;
    IntrusivePtr<SmartScene> _scene;

private:
    engine::Node* showNode(std::string_view xml);

    TemporaryFolder _folder;
    std::vector<std::string> _reports;
};
