#include "app/GameApplication.h"

// PENDING: the launch sequence.
bool GameApplication::onLaunch() {
    return false;
}
void GameApplication::onBackground() {}
void GameApplication::onForeground() {}
void GameApplication::onShutDown() {}
