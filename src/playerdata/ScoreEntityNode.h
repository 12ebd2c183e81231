#pragma once

#include "playerdata/ScoreCounter.h"
#include "zb/nodes/NodeExt_.h"

#include <vector>

// One icon of a burst that flies to the currency bar, carrying its share of a gain. It pays that share exactly once:
// on arriving, or when its screen closes first. An icon for show carries a share that was paid already: until it
// arrives, the bars hold that share back, so that they count up as the icons land.
class ScoreEntityNode final : public NodeExt_ {
public:
    // Tells the icons where to fly. A provider is known for as long as it lives.
    class ScorePositionProvider {
    public:
        ScorePositionProvider(const ScorePositionProvider&) = delete;
        ScorePositionProvider& operator=(const ScorePositionProvider&) = delete;

        // The answer of the oldest provider that has one, in world space.
        static bool getPosition(kScore kind, engine::Vec2& position);

        virtual bool providePosition(kScore /*kind*/, engine::Vec2& /*position*/) const { return false; }

    protected:
        ScorePositionProvider();
        virtual ~ScorePositionProvider();
    };

    // As a count, lets the amount decide how many icons fly.
    static constexpr int kCountByAmount = -1;

    ENGINE_CREATE(ScoreEntityNode)
    ~ScoreEntityNode() override;

    // Without `commit` the icons are only for show.
    static void createBurst(engine::Node* parent, kScore kind, int amount, engine::Vec2 from, engine::Vec2 to,
                            int count, bool commit);
    // In the running scene, to the currency bar.
    static void createBurst(kScore kind, int amount, engine::Vec2 from, int count, bool commit);

    // What the icons for show still carry to the bars, which show the balance less this.
    static int getAmountInFlight(kScore kind);

    bool init(kScore kind, int amount, bool commit);
    void cleanup() override;
    void commit();
    // The icon reaches its bar: its layout's "arrive" list runs (the ting that the player hears), then it pays.
    void arrive();

private:
    using NodeExt_::init;

    kScore _kind = kScore::Gold;
    int _amount = 0;
    bool _owesAmount = false;
    bool _holdsBack = false;
};
