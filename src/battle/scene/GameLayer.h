#pragma once

#include "battle/board/BoardStage.h"
#include "zb/nodes/LayerExt.h"

// PENDING: the battle layer. It is the board's stage, and passes on to the HUD and the scenes what BoardStage asks of
// them: showWaveIcon(), returnCard(), loadUnitResources() and onLevelFinished().
class GameLayer : public LayerExt, public BoardStage {};
