#pragma once

#include "engine/scene/Layer.h"
#include "playerdata/ScoreEntityNode.h"
#include "zb/ui/Text.h"

#include <map>

// The currency bar of the world map and the shop. It redraws its numbers at most once a frame, and leaves out what
// icons for show still carry to it, so that a gain paid at once is seen arriving. Its layout shows
// whichever currencies it has labels for: the map's bar its kept currencies, a battle's shop the battle's gears too.
class ScoreLayer final : public engine::Layer, public NodeExt, public ScoreEntityNode::ScorePositionProvider {
public:
    static constexpr char kDefaultLayout[] = "ini/scorelayer.xml";

    ENGINE_CREATE(ScoreLayer)
    // Null when the bar cannot be built.
    static IntrusivePtr<ScoreLayer> create(const std::string& layout);
    // A bar of its own above a screen that covers the map's, so that what flies to the bar is seen arriving. Null when
    // the running scene holds a bar already, or none can be built; the screen removes it as it leaves.
    static IntrusivePtr<ScoreLayer> showAbove(const engine::Node& screen, const std::string& layout = kDefaultLayout);
    // Takes a bar that showAbove gave away from the scene, as its screen leaves, and empties the pointer. Nothing for a
    // null one.
    static void takeAway(IntrusivePtr<ScoreLayer>& bar);

    bool init() override;
    bool init(const std::string& layout);
    void update(float dt) override;
    engine::Node* as_node_pointer() override { return this; }

    bool providePosition(kScore kind, engine::Vec2& position) const override;
    // Adds "shop:".
    MenuCallback get_callback_by_description(const std::string& description) override;
    // Adds "useaction", which makes the numbers count up and down.
    bool setProperty(const std::string& name, const std::string& value) override;
    using NodeExt::setProperty;

private:
    Text* getLabel(kScore kind) const;
    void onScoreChanged(kScore kind, int value);
    void showStarProgress(int stars);
    void updateScores();
    void change(Text* label, int value, bool counts);
    void showFuel();

    bool _isDirty = false;
    bool _animates = false;
    std::map<kScore, IntrusivePtr<Text>> _labels;
    // What was left out at the last redraw.
    std::map<kScore, int> _drawnInFlight;
    std::vector<Subscription> _subscriptions;
};
