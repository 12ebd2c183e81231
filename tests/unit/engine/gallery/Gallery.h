#pragma once

#include "engine/scene/Node.h"

// Everything that the engine can draw, on one screen of 1366x768: a grid of panels, each named after its subject and
// holding a child "exhibit". It uses the game's interface kit and the files of tests/fixtures/gallery.
engine::IntrusivePtr<engine::Node> makeGallery();
