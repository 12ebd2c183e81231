#include "meta/daily/DailyRewardLayer.h"

#include "cards/CardPool.h"
#include "cards/CardpackOpeningNode.h"
#include "meta/daily/DailyReward.h"

namespace {

constexpr char kPackName[] = "blue";

} // namespace

bool DailyRewardLayer::init(int level) {
    if (!LayerExt::init()) {
        return false;
    }
    const CardPool pool(CardPool::isReached, Card::kCollectibleTypes);
    _cards = daily::drawCards(daily::loadDay(level), pool);
    grantCards(_cards);
    // The opening builds up to its best card, rather than peaking at the first.
    orderRarestLast(_cards);

    if (const auto opening = CardpackOpeningNode::createFromFile()) {
        addChild(opening);
        opening->loadData(kPackName, _cards, [this] { onRewardReceived(); });
    } else {
        // The cards are given already: without their show, the claim still has to end.
        scheduleOnce("finish", 0, [this](float) { onRewardReceived(); });
    }
    setDisapparanceOnBackButton(false);
    return true;
}

void DailyRewardLayer::setDelegate(DailyRewardDelegate* delegate, engine::Ref* owner) {
    _delegate = delegate;
    _delegateOwner = owner;
}

void DailyRewardLayer::onRewardReceived() {
    // The delegate's work may drop the last other hold on this layer.
    const IntrusivePtr<DailyRewardLayer> keepAlive(this);
    if (_delegate && _delegateOwner.lock()) {
        _delegate->rewardReceived();
    }
    _delegate = nullptr;
    disappearance();
}
