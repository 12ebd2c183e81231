/*
 * Sets up the file lookup, the hook for reports and a running scene for each test, and at the end
 * fails the test if reports are left.
 */
#include "support/XmlTest.h"

#include "engine/audio/Audio.h"
#include "engine/base/Diagnostics.h"
#include "engine/base/Files.h"
#include "engine/scene/Director.h"
#include "zb/xml/XmlLoader.h"

#include <cmath>

XmlTest::XmlTest() {
    engine::files().setResourceRoot(TINWALL_SOURCE_DIR "/data");
    engine::files().setSearchPaths({_folder.getPath()});
    // Documents cached by an earlier test in the same process could otherwise stand in for this
    // test's files.
    xmlLoader::flushDocumentCache();
    engine::audio().setSilent(true);
    engine::setDiagnosticsHook([this](engine::Missing kind, std::string_view name) {
        _reports.push_back(std::string(engine::toString(kind)).append(": ").append(name));
    });

    _stage = engine::Layer::create();
    _scene = SmartScene::create(_stage);
    engine::director().runScene(_scene);
    engine::director().step();
}

XmlTest::~XmlTest() {
    // The scene goes while the hook is still set, so reports made during shutdown count too. The
    // hook holds `this` and must be cleared before the object is gone.
    engine::director().shutDown();
    engine::setDiagnosticsHook(nullptr);
    EXPECT_THAT(_reports, testing::IsEmpty());
}

void XmlTest::write(const std::string& name, std::string_view content) {
    _folder.write(name, content);
    // A name looked up before this write could otherwise still lead to the shipped file.
    engine::files().forgetLookups();
}

engine::Node* XmlTest::showNode(std::string_view xml) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_buffer(xml.data(), xml.size())) << xml;
    const auto node = xmlLoader::load_node(document.document_element());
    _stage->addChild(node);
    return node.get();
}

void XmlTest::pass(float seconds) {
    for (long frames = std::lround(seconds / engine::Director::kFrameSeconds); frames > 0; --frames) {
        engine::director().step();
    }
}

std::vector<std::string> XmlTest::takeReports() {
    // Leaves the list empty, so reports taken here no longer fail the test in the destructor.
    return std::exchange(_reports, {});
}
