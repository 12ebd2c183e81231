#pragma once

#include "engine/base/Ref.h"

// Callbacks for a zbSlider that stands for a volume. Any other sender changes nothing.
void setSoundVolumeFromSlider(engine::Ref* sender);
void setMusicVolumeFromSlider(engine::Ref* sender);
