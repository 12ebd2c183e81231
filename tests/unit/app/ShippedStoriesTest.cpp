// The shipped stories and cut-scenes as data: each command of their event lists finds the node that it names, for a
// command without one does nothing, and a line of the story then stays hidden or a speaker silent; and each speech
// bubble holds its speaker's name and line in the one look of every story bubble.

#include "engine/editor/EditorScenes.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/TextInterface.h"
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

// Every bosses' cut-scene bubble has the one look of the first story's: the speaker's name on the same plate, laid on
// the bubble's top edge, his line inside the bubble clear of the plate and of the call to tap, and that call in the
// same words. A second look would read as a second kind of speech, and a bare name across the outline as a patch
// stuck on.
TEST_F(ShippedStories, EveryBubbleWearsTheStorysLook) {
    // The bubble's outline and its rounded corners, which the slice keeps at any size.
    constexpr float kOutline = 6;
    const IntrusivePtr<engine::Node> story = xmlLoader::load_node("ini/map/intro_line.xml");
    ASSERT_TRUE(story);
    const auto* storyPlate = dynamic_cast<const engine::Sprite*>(getNodeByPath(story.get(), "speaker/plate"));
    const auto* storyCall = dynamic_cast<const engine::TextInterface*>(getNodeByPath(story.get(), "more"));
    ASSERT_TRUE(storyPlate && storyCall);
    int bubbles = 0;
    for (const auto& entry : fs::directory_iterator(kData / "cutscenes")) {
        if (entry.path().extension() != ".csb") {
            continue;
        }
        const std::string file = entry.path().lexically_relative(kData).generic_string();
        const IntrusivePtr<engine::Node> scene = engine::editorScenes().loadNode(file);
        ASSERT_TRUE(scene) << file;
        recursiveApply(scene.get(), [&](engine::Node* node) {
            if (node->getName() != "speechBubble" || node->getOwnChildren().empty()) {
                return;
            }
            ++bubbles;
            const std::string where = file + ": " + getNodeFullPath(node);
            const engine::Rect frame = getShownBox(*node->getOwnChildren().front());
            const engine::Rect inside(frame.minX() + kOutline, frame.minY() + kOutline, frame.size.width - 2 * kOutline,
                                      frame.size.height - 2 * kOutline);
            const auto* plate = dynamic_cast<const engine::Sprite*>(node->getChildByName("plate"));
            const engine::Node* line = node->getChildByName("textLabel");
            const auto* call = dynamic_cast<const engine::TextInterface*>(node->getChildByName("more"));
            ASSERT_TRUE(plate && line && call) << where;
            EXPECT_EQ(plate->getTexture(), storyPlate->getTexture()) << where;
            const engine::Rect plateBox = getShownBox(*plate);
            EXPECT_TRUE(plateBox.minY() < frame.maxY() && plateBox.maxY() > frame.maxY()) << where;
            const engine::Rect lineBox = getShownBox(*line);
            const engine::Rect callBox = getShownBox(*node->getChildByName("more"));
            EXPECT_TRUE(lineBox.liesWithin(inside)) << where;
            EXPECT_FALSE(lineBox.intersects(plateBox)) << where;
            EXPECT_TRUE(callBox.liesWithin(inside)) << where;
            EXPECT_FALSE(callBox.intersects(lineBox)) << where;
            EXPECT_EQ(call->getString(), storyCall->getString()) << where;
            int names = 0;
            for (const auto& child : node->getOwnChildren()) {
                if (child.get() == line || child->getName() == "more" ||
                    !dynamic_cast<const engine::Label*>(child.get())) {
                    continue;
                }
                ++names;
                EXPECT_TRUE(getShownBox(*child).liesWithin(plateBox)) << where << ": the name off its plate";
            }
            EXPECT_EQ(names, 1) << where;
        });
    }
    EXPECT_GT(bubbles, 0);
}

// A speaker who leaps leaves his shadow on the ground, as it must, but paler while he is up: at full strength it
// reads as a dark patch on the road that nothing casts.
TEST_F(ShippedStories, ALeapingSpeakersShadowPalesWhileHeIsUp) {
    int leaps = 0;
    for (const auto& entry : fs::directory_iterator(kData / "cutscenes")) {
        pugi::xml_document document;
        if (entry.path().extension() != ".csb" || !document.load_file(entry.path().c_str())) {
            continue;
        }
        const std::string file = entry.path().lexically_relative(kData).generic_string();
        for (const pugi::xml_node animation : document.document_element().children("animation")) {
            for (const pugi::xml_node track : animation.children("track")) {
                const std::string figure = track.attribute("node").as_string();
                if (!figure.ends_with("/figure")) {
                    continue;
                }
                const std::string speaker = figure.substr(0, figure.rfind('/'));
                const std::string name = speaker.substr(speaker.rfind('/') + 1);
                const bool hasShadow =
                    document.document_element().select_node(("//*[@name='" + name + "']/*[@name='shadow']").c_str());
                const pugi::xml_node shadowTrack =
                    animation.find_child_by_attribute("track", "node", (speaker + "/shadow").c_str());
                for (const pugi::xml_node key : track.children("key")) {
                    // A scene writes a point as "x, y".
                    const std::string pos = key.attribute("pos").as_string();
                    if (!hasShadow || pos.find(',') == std::string::npos ||
                        std::stof(pos.substr(pos.find(',') + 1)) <= 0) {
                        continue;
                    }
                    ++leaps;
                    const pugi::xml_node atPeak =
                        shadowTrack.find_child_by_attribute("key", "time", key.attribute("time").as_string());
                    EXPECT_LT(atPeak.attribute("opacity").as_int(255),
                              shadowTrack.child("key").attribute("opacity").as_int(255))
                        << file << ": " << figure << " at " << key.attribute("time").as_string();
                }
            }
        }
    }
    EXPECT_GT(leaps, 0);
}

} // namespace
