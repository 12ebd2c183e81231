// The shipped stories and cut-scenes as data: each command of their event lists finds the node that it names, for a
// command without one does nothing, and a line of the story then stays hidden or a speaker silent.

#include "support/GameTest.h"
#include "zb/NodeUtils.h"
#include "zb/xml/XmlLoader.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kData = TINWALL_SOURCE_DIR "/data";
const fs::path kStoryFolders[] = {"spine/cutscenes", "ini/cutscenes"};

// The layouts among the story files, relative to data/: those whose top element is a node.
std::vector<std::string> storyLayouts() {
    std::vector<std::string> files;
    for (const fs::path& folder : kStoryFolders) {
        for (const auto& entry : fs::recursive_directory_iterator(kData / folder)) {
            pugi::xml_document document;
            if (entry.path().extension() == ".xml" && document.load_file(entry.path().c_str()) &&
                std::string_view(document.document_element().name()) == "node") {
                files.push_back(entry.path().lexically_relative(kData).generic_string());
            }
        }
    }
    return files;
}

class ShippedStories : public GameTest {
protected:
    ShippedStories() { loadSheets(); }
};

TEST_F(ShippedStories, EveryEventFindsItsTarget) {
    const std::vector<std::string> files = storyLayouts();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        const IntrusivePtr<engine::Node> story = xmlLoader::load_node(file);
        ASSERT_TRUE(story) << file;
        takeReports();
        int commands = 0;
        recursiveApply(story.get(), [&](engine::Node* node) {
            auto* owner = dynamic_cast<NodeExt*>(node);
            if (!owner) {
                return;
            }
            for (const auto& [name, list] : owner->getEvents()) {
                for (const IntrusivePtr<EventBase>& command : list) {
                    ++commands;
                    EXPECT_TRUE(command->getTarget(owner))
                        << file << ": an event " << name << " of " << getNodeFullPath(node);
                }
            }
        });
        EXPECT_GT(commands, 0) << file;
        EXPECT_THAT(takeReports(), testing::IsEmpty()) << file;
    }
}

} // namespace
