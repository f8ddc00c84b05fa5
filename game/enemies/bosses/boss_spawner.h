// The rising spawners of the ark and tech bosses: dormant until the stage's
// first two unlock slots add up above 1 and no blocker is left, they rise up
// to 72 px with an accelerating speed under a red light and one start sound,
// and put their boss in their place once spawn is set.
#pragma once

#include <cstdint>

#include "engine/code/script_api.h"

// Sets the spawner's fields: still, no light, unlock slots 1 and 2, the rise
// from its own height, the start sound pending.
void BossSpawner_Init(ZMObjectBase* self);
// Whether the game runs and the unlock slots and blockers let it rise.
bool BossSpawner_Active(ScriptFrame& frame, ZMObjectBase* self);
// One step of the rise, animating at imageSpeed; true once it stands at the
// top and rises no more.
bool BossSpawner_Rise(ScriptFrame& frame, ZMObjectBase* self, double imageSpeed);
// Whether the boss is due (spawn is 1).
bool BossSpawner_Due(ZMObjectBase* self);
// Creates the boss at the spawner's rounded place at depth and drops the light.
void BossSpawner_PlaceBoss(ScriptFrame& frame, ZMObjectBase* self, double depth, int32_t boss);
