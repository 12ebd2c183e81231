#pragma once

// Every action of the engine. Build one with make<MoveTo>(1.f, Vec2{3, 4}) and hand it to Node::runAction().

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Eases.h"
#include "engine/actions/Instants.h"
#include "engine/actions/Moves.h"
#include "engine/actions/Tweens.h"
