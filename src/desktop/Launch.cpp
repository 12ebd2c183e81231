#include "desktop/Launch.h"

#include "engine/app/Window.h"
#include "engine/scene/Director.h"

namespace {

class EmptyApplication final : public engine::Application {
    bool onLaunch() override {
        engine::window().open({.title = "Tinwall", .icon = "images/icon.png"});
        engine::director().runScene(engine::Scene::create());
        return true;
    }
};

} // namespace

// PENDING: hand the options to AppArguments and Config, install the desktop's services and make the GameApplication,
// in place of EmptyApplication. Until then -screenratio and the settings have no effect.
std::unique_ptr<engine::Application> makeGameApplication(const LaunchOptions&) {
    return std::make_unique<EmptyApplication>();
}
