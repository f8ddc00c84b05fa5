// The flight the enemies' shots share: their flight fields and light at
// creation, the start of a step, the usual contact test, flying on with the
// light, the fizzle on enemies and the end that drops the shot and its light.
#pragma once

#include "engine/code/script_api.h"

// Clears iDestroy, flytrough, ftset and dir, sets penetration and starts the
// 30-step grace before contact tests (checkcd).
void EnemyShot_InitFlight(ZMObjectBase* self, const CValue& penetration);
// Makes the shot's light (0.6 across, in colour) into mylight; it moves with
// the shot when the detail level lies above motionDetail.
void EnemyShot_CreateLight(ScriptFrame& frame, ZMObjectBase* self, double colour, double motionDetail);
// Runs the stop handling; false while the game is frozen, else turns the shot
// along its flight while it moves.
bool EnemyShot_BeginStep(ScriptFrame& frame, ZMObjectBase* self);

// What the usual contact test found.
struct EnemyShotContact {
    bool hit = false;     // the player, a block, the shield, an open door, or at rest
    bool player = false;  // the player was among them
    bool shield = false;  // the shield was among them
};
// Tests the shot where it stands against the player, a block, the shield and
// an open energy door; a shot at rest counts as a hit.
EnemyShotContact EnemyShot_Touch(ScriptFrame& frame, ZMObjectBase* self);
// The impact effect where the shot would be next step.
void EnemyShot_Impact(ScriptFrame& frame, ZMObjectBase* self, int32_t effect);
// Marks the shot for its end once it leaves the room or the view, and moves
// its light along.
void EnemyShot_FlyOn(ScriptFrame& frame, ZMObjectBase* self);
// Counts the grace down; false once it has run out.
bool EnemyShot_InGrace(ZMObjectBase* self);
// After the grace: a shot touching an enemy fizzles there and ends.
void EnemyShot_FizzleOnEnemies(ScriptFrame& frame, ZMObjectBase* self);
// Whether the shot is marked for its end (iDestroy is 1).
bool EnemyShot_Ending(ZMObjectBase* self);
// Drops the shot's light and the shot.
void EnemyShot_Destroy(ScriptFrame& frame, ZMObjectBase* self);
