#pragma once

#include "app/Job.h"

#include <string>

// Loads sprite sheets, from the last to the first, decoding their pictures in the background. One that fails is
// passed over.
class JobLoadResources final : public Job {
public:
    struct Atlas {
        std::string path;
        std::string name; // when empty, the path
    };

    explicit JobLoadResources(std::vector<Atlas> atlases) : _atlases(std::move(atlases)) {}

    void execute() override;

private:
    void loadCurrentTexture();
    void onTextureLoaded();

    std::vector<Atlas> _atlases; // those still to load
};
