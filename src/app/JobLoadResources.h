#pragma once

#include "app/Job.h"

#include <string>

// Loads sprite sheets, from the last to the first, decoding their pictures in the background. One that fails is
// passed over. The pictures start decoding, all at once, as soon as the job is made, so that by its turn they are
// mostly ready.
class JobLoadResources final : public Job {
public:
    struct Atlas {
        std::string path;
        std::string name; // when empty, the path
    };

    explicit JobLoadResources(std::vector<Atlas> atlases);

    void execute() override;

private:
    void loadCurrentTexture();
    void onTextureLoaded();

    std::vector<Atlas> _atlases; // those still to load
};
