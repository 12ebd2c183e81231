#pragma once

#include "zb/nodes/LayerExt.h"

class GameScene;

// PENDING: the choice of the deck before a battle. Until then it fails to initialise, and the saved deck is played.
class DeckSelector final : public LayerExt {
public:
    ENGINE_CREATE(DeckSelector)

    using LayerExt::init;
    bool init(GameScene* /*scene*/) { return false; }
    bool isCanceled() const { return true; }
};
