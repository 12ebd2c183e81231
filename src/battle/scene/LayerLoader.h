#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "zb/NodeExt.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ProgressTimer;
}

// The loading scene's progress bar and its queue. It loads sprite sheets and loose pictures one at a time in the
// background, then skeleton atlases, and calls back once: when all is there and the bar has been seen for long enough.
// A picture that fails to load is passed over. The loose pictures are held for as long as the loader is there, so that
// they wait for the screen that draws them however the texture cache is cleared meanwhile.
class LayerLoader final : public engine::Layer, public NodeExt {
public:
    struct Sheet {
        std::string path;
        std::string name;
    };
    using Sheets = std::vector<Sheet>;

    ENGINE_CREATE(LayerLoader)

    // The files are loose pictures. `reports` sends the progress to the game server, for a duel's other side to see.
    bool init(const std::vector<std::string>& files, std::function<void()> onFinished, bool reports);
    engine::Node* as_node_pointer() override { return this; }
    void update(float dt) override;

    void addPlists(const Sheets& sheets);
    void addPictures(const std::vector<std::string>& pictures);
    void addSkeletons(const std::vector<std::string>& atlases);
    void setMinimumDuration(float seconds) { _minimumDuration = seconds; }
    // Starts the loading, once everything is queued.
    void loadCurrentTexture();

    float getLoadingPercent() const;

private:
    struct QueuedTexture {
        std::string name;
        std::string imagePath;
        bool isLoose = false;
    };

    // Layer's and NodeExt's are both virtual.
    bool init() override { return Layer::init(); }

    void createBar();
    void onTextureArrived(engine::Texture* texture);
    void checkLoadedPlist(const std::string& name) const;
    void checkFinishLoading();
    void on_load_textures();
    // Calls back, the first time only.
    void on_finished_loading();
    void reportProgress(float dt);

    std::vector<QueuedTexture> _textureQueue; // both are taken from the back
    std::vector<std::string> _skeletonQueue;
    Sheets _sheets;
    std::vector<IntrusivePtr<engine::Texture>> _pictures;

    float _minimumDuration = -1;
    float _elapsed = 0;
    float _secondsSinceReport = 0;
    bool _reports = false;
    std::function<void()> _onFinished;
    bool _isFinished = false;
    engine::ProgressTimer* _bar = nullptr;
};
