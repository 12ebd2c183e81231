#include "zb/NodeUtils.h"

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/XmlTest.h"
#include "zb/Geometry.h"
#include "zb/text/Conversions.h"

using namespace engine;
using NodeUtilsTest = XmlTest;

TEST_F(NodeUtilsTest, PathsAndWalks) {
    Node* root = show(R"(<n type="node" name="root">
        <node type="node" name="a" tag="1"><node type="node" name="deep" tag="2"/></node>
        <node type="node" name="b"/></n>)");
    Node* a = root->getChildByName("a");
    const std::pair<const char*, Node*> cases[] = {
        {"", a},
        {".", a},
        {"../b", root->getChildByName("b")},
        {"..//a/", a},
        {"/", _scene.get()},
        {"no/..", nullptr},
        {"deep", getNodeByTagsPath(root, {1, 2})},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(getNodeByPath(a, path), expected) << path;
        EXPECT_EQ(findNodeByPathThroughEach(a, path), expected) << path;
    }
    EXPECT_EQ(getNodeFullPath(a), "//root/a/");

    std::string order;
    recursiveApply(root, [&](Node* node) { order += node->getName() + " "; });
    EXPECT_EQ(order, "root a b deep ");
}

// Of two faces of one name, the path through each finds the second, which holds what the path goes on to; the path
// by first names ends at the first, which does not.
TEST_F(NodeUtilsTest, PathsThroughEachOfTheSameName) {
    Node* root = show(R"(<n type="node" name="root"/>)");
    for (const auto& [kind, tag] : {std::pair{"fox", 1}, std::pair{"gyro", 2}}) {
        const auto face = make<Node>();
        face->setName("face");
        face->setTag(tag);
        const auto inside = make<Node>();
        inside->setName(kind);
        face->addChild(inside);
        root->addChild(face);
    }
    EXPECT_EQ(getNodeByPath(root, "face/gyro/.."), nullptr);
    ASSERT_TRUE(findNodeByPathThroughEach(root, "face/gyro/.."));
    EXPECT_EQ(findNodeByPathThroughEach(root, "face/gyro/..")->getTag(), 2);
    EXPECT_EQ(findNodeByPathThroughEach(root, "face"), root->getChildByName("face"));
    EXPECT_EQ(findNodeByPathThroughEach(root, "face/wasp"), nullptr);
}

TEST_F(NodeUtilsTest, StretchKeepsMirroring) {
    const struct {
        const char* rule;
        Vec2 before, after;
    } cases[] = {
        {"100x100:min", {1, 1}, {0.5f, 0.5f}},
        {"100x100:max", {1, 1}, {2, 2}},
        {"100x100:x", {3, 3}, {0.5f, 3}},
        {"100x100:xy[max:1]", {1, 1}, {0.5f, 1}},
        {"100x100:min[max:0.1,min:1]", {3, 3}, {1, 1}},
        {"100x100:min", {-1, 1}, {-0.5f, 0.5f}},
        {"100x100:y", {-3, 1}, {-3, 2}},
        {"0x100:xy", {3, 3}, {3, 3}},
    };
    for (const auto& [rule, before, after] : cases) {
        Node* node = show(R"(<n type="node" size="200x50"/>)");
        node->setScale(before.x, before.y);
        strechNode(node, strToStrech(rule));
        EXPECT_EQ(Vec2(node->getScaleX(), node->getScaleY()), after) << rule;
    }
}

// A node shows where its own picture and those of its visible descendants do, each placed as it is drawn; its figure
// leaves out what is not solid of each picture, a mirrored one mirrored.
TEST(NodeUtils, BoxesGatherTheVisibleDescendantsOnTheScreen) {
    // 16 x 12 from the top left: a figure in columns 4 to 7 and rows 0 to 7, its soft shadow below.
    Image shadowed(16, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 4; x < 16; ++x) {
            shadowed.at(x, y) = y < 8 ? (x < 8 ? Color4B{200, 120, 40, 255} : Color4B{}) : Color4B{0, 0, 0, 90};
        }
    }
    Image opaque(8, 8);
    for (Color4B& pixel : opaque.getPixels()) {
        pixel = {40, 120, 200, 255};
    }
    const auto figure = make<Texture>(shadowed);

    const auto root = Node::create();
    root->setPosition(100, 200);
    root->setScale(2);
    const auto add = [](Node& parent, IntrusivePtr<Node> child, Vec2 position) {
        child->setPosition(position);
        parent.addChild(child);
        return child;
    };
    add(*root, Sprite::create(figure), {0, 0});
    const auto mirrored = Sprite::create(figure);
    mirrored->setFlippedX(true);
    add(*root, mirrored, {50, 0});
    // A picture that does not tell what is solid of it counts whole in both, also below a node that shows nothing.
    const auto plain = add(*root, Node::create(), {0, 40});
    add(*plain, Sprite::create(make<Texture>(opaque)), {0, 0});
    const auto hidden = add(*root, Sprite::create(figure), {-100, 0});
    hidden->setVisible(false);

    EXPECT_EQ(getShownBox(*root), Rect(84, 188, 132, 100));
    EXPECT_EQ(getFigureBox(*root), Rect(92, 196, 116, 92));
    EXPECT_EQ(getShownBox(*plain), Rect(92, 272, 16, 16));
    EXPECT_EQ(getFigureBox(*plain), getShownBox(*plain));

    root->setVisible(false);
    EXPECT_TRUE(getShownBox(*root).size.isEmpty());
    EXPECT_TRUE(getFigureBox(*root).size.isEmpty());
    EXPECT_TRUE(getShownBox(*Node::create()).size.isEmpty());
}

TEST(Geometry, AnglesAndDistances) {
    EXPECT_FLOAT_EQ(getDirectionByVector({0, 1}), -90);
    EXPECT_FLOAT_EQ(getAngleDistance(350, -10), 0);
    EXPECT_FLOAT_EQ(getAngleDistance(10, 170), 160);

    const Vec2 a(1, 1), b(11, 1), beside(4, 3), beyond(14, 5);
    EXPECT_FLOAT_EQ(getDistanceToLineSegment(beyond, a, b), 5);
    EXPECT_FLOAT_EQ(getDistanceToLine(beyond, a, b - a), 4);
    EXPECT_FLOAT_EQ(distanse_pointToLineSegment(a, b, beside), 2);
    EXPECT_EQ(distanse_pointToLineSegment(a, b, beyond), kBeyondSegment);
    EXPECT_EQ(nearestPointOnLineSegment(a, b, beyond), Vec2());

    std::vector<Vec2> points;
    computePointsByRadius(points, 10, 4, 90);
    EXPECT_NEAR(points.at(1).distance({-10, 0}), 0, 1e-4);
}
