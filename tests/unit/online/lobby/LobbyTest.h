#pragma once

#include "../OnlineTest.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "meta/tutorial/TutorialManager.h"
#include "platform/PlayServises.h"
#include "zb/ui/SmartScene.h"

#include <chrono>
#include <thread>

// The online screens on a running scene, with the player signed in to the game services and a pretend server. No
// tutorial page stands over them: the lobby's first visit would open one, and stop the lobby under it.
class LobbyTest : public OnlineTest {
protected:
    LobbyTest() {
        TutorialManager::shared().setEnabled(false);
        loadSheets();
        PlayServises::init(true);
        for (int tries = 0; tries < 5000 && !PlayServises::isConnected(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            pass(1.f / 60);
        }
        pass(0.1f);
        engine::director().runScene(_scene);
        pass(0.1f);
    }
    ~LobbyTest() override { TutorialManager::shared().setEnabled(true); }

    // Every request that waits, by path, oldest first.
    std::vector<std::string> paths() const {
        std::vector<std::string> paths;
        for (const Sent& sent : _sent) {
            paths.push_back(sent.path());
        }
        return paths;
    }

    IntrusivePtr<SmartScene> _scene = SmartScene::create(engine::Layer::create());
};
