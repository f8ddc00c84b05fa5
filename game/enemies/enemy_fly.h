// The flying movement shared by the two versions of the flyer script: a
// wake-up rule, half-rate steering towards a point near the player at capped
// speeds, and the water flyer that stays in water and splashes.
#pragma once

#include "engine/code/script_api.h"

enum class FlyRules { Original, Newer };

// One call of the flyer movement on `self`, with the wake-up rule and the
// object table of `rules`.
void EnemyFlyStep(ScriptFrame& frame, ZMObjectBase* self, FlyRules rules);
