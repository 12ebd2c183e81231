#pragma once

#include "zb/nodes/LayerExt.h"

#include <functional>

// Covers a duel's battle once the player's side has loaded, until the opponent's has too: it reports 101 (loaded)
// to the game server every half second and shows the opponent's percentage from each reply. Against a bot it asks
// nothing, shows 100% and waits for the battle scene to close it.
class WaitOpponentLayer final : public LayerExt {
public:
    ENGINE_CREATE(WaitOpponentLayer)

    WaitOpponentLayer();
    ~WaitOpponentLayer() override;

    bool init() override;
    void onEnter() override;
    bool setProperty(const std::string& name, const std::string& value) override;
    using LayerExt::setProperty;

    // Run once, when the screen closes: the battle scene starts the duel's synchronisation from it.
    void setOnClosed(std::function<void()> onClosed) { _onClosed = std::move(onClosed); }

    void requestLoading();
    void responseLoading(bool ok, int percent);
    void displayLoadingProgress(int percent);
    void activateBot();
    bool isBotMode() const { return botMode; }
    // Closes the screen; a second call does nothing.
    void playGame();

private:
    bool botMode = false;
    std::string progressLabelPath;
    std::function<void()> _onClosed;
    bool _closed = false;
    bool _hasReported = false;
};
