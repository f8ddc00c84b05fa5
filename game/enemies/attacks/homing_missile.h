// What the homing missile and the acid missile share: the launch with its
// light and spawn flash, and the draw event that steers towards the player,
// tests blocks, the player and the player's shots, and ends in a blast.
#pragma once

#include "engine/code/script_api.h"

// The create event after scr_stop_init and scr_enemy_init: the launch sound,
// a light of `colour`, the spawn flash, 1 hit point, and the launch motion.
void HomingMissile_Create(ScriptFrame& frame, ZMObjectBase* self, double colour, const CValue& speed,
                          const CValue& direction);
// The draw event; `onPlayer` runs when the missile touches the player.
void HomingMissile_Draw(ScriptFrame& frame, ZMObjectBase* self, void (*onPlayer)(ScriptFrame&, ZMObjectBase*));
// The destroy event: the light goes.
void HomingMissile_Destroy(ScriptFrame& frame, ZMObjectBase* self);
