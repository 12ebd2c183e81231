#pragma once

#include "zb/nodes/NodeExt_.h"

class Reward;
class RewardCard;
class RewardScore;

// Shows one reward, with a layout from "ini/rewards/". It keeps nothing of the reward.
class UIReward final : public NodeExt_ {
public:
    enum class Size { Small = 0, Big = 1 };

    ENGINE_CREATE(UIReward)

    using NodeExt_::init;
    // Doubled shows twice the amount. Fails for no reward, and for a card that does not exist.
    bool init(const Reward* reward, Size size, bool doubled);

    bool isDoubled() const { return _doubled; }

    // The layout's animations: the reward comes into view, is marked as received, and goes.
    void open() { runEvent("open"); }
    void obtained() { runEvent("obtained"); }
    void close() { runEvent("close"); }

private:
    // Each sets the macros for its layout, and answers the layout's path, or the empty text.
    std::string describe(const RewardScore& reward) const;
    std::string describe(const RewardCard& reward) const;
    int getShownCount(int count) const { return _doubled ? 2 * count : count; }

    bool _doubled = false;
    Size _size = Size::Big;
};
