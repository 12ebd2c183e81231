#pragma once

#include "engine/base/WeakPtr.h"

#include <functional>
#include <string>

class LayerExt;

// Asks for a rewarded video and hears its one result. Hold it as a member of the screen that asks: the callbacks may
// then capture `this`, since they fall silent when the screen goes.
//
//     _video.show(this, "shop", [this](bool watched) { ... });
//
// A result belongs to the latest request only: one that was never answered is dropped when any screen asks again.
class RewardedVideo final {
public:
    using ResultCallback = std::function<void(bool watched)>;

    RewardedVideo() = default;
    RewardedVideo(const RewardedVideo&) = delete;
    RewardedVideo& operator=(const RewardedVideo&) = delete;
    ~RewardedVideo() { cancel(); }

    // Covers the screen (which may be null) with its blocking layer until the result comes, or for ten seconds at
    // most; a later result is still heard. Asking again within that time does nothing. When there is no video,
    // onResult runs before this returns. It may close the screen, or ask again.
    void show(LayerExt* screen, const std::string& place, ResultCallback onResult,
              std::function<void()> onStarted = {});

    // Names what the next show() pays, in the player's words ("a deck slot for this battle"), so that the break can
    // say what it is for. A show() without it names nothing.
    void offer(std::string reward) { _offer = std::move(reward); }
    // What the request being answered pays, or the empty text.
    static std::string offeredReward() { return _waiting ? _waiting->_reward : std::string(); }

    bool isWaiting() const { return _waiting == this; }
    // Stops listening. The video itself plays on.
    void cancel();

private:
    static void listen();
    void block(LayerExt& screen);
    void finish(bool watched);

    static inline RewardedVideo* _waiting = nullptr;

    engine::WeakPtr<LayerExt> _screen;
    engine::WeakPtr<LayerExt> _blockLayer;
    ResultCallback _onResult;
    std::function<void()> _onStarted;
    std::string _offer;
    std::string _reward;
    double _askedAt = 0;
};
