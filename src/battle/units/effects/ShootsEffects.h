#pragma once

#include "engine/scene/Node.h"
#include "zb/IntrusivePtr.h"

#include <string>
#include <vector>

class Unit;

// The nodes that show a shot of the owner at the target, for the battle layer to add to its objects. Each animates and
// removes itself. The description is a parameter text whose "type" picks the effect (docs/units.md); an unknown type,
// or an effect that has nothing to show on this target, gives no nodes.
std::vector<IntrusivePtr<engine::Node>> ShootsEffectsCreate(Unit* owner, engine::Node* target,
                                                            const std::string& description);

// Forgets what the effects of a battle kept track of.
void ShootsEffectsClear();
