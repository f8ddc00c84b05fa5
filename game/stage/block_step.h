// The parts of a block's per-frame behaviour that hurt, move down, push and
// remove it; scr_block_step runs them in its order.
#pragma once

#include "engine/code/script_api.h"

// Player-placed blocks wear out outside the editor room.
void block_wear(ScriptFrame& frame, ZMObjectBase* self);
// A breakable block overlapping the player creator is removed.
void block_creator_overlap(ScriptFrame& frame, ZMObjectBase* self);
// Far below the room, or ice melting on the Icebreaker.
void block_fall_out(ScriptFrame& frame, ZMObjectBase* self);
void block_melt(ScriptFrame& frame, ZMObjectBase* self);
// Damage tests, breaking, the falls and gravity, crushing, pushing and rolling;
// `damage` may already be set by a platform.
void block_damage_and_fall(ScriptFrame& frame, ZMObjectBase* self, bool damage);
// A block on a ladder that should not be there.
void block_ladder_removal(ScriptFrame& frame, ZMObjectBase* self);
// The removal of a block whose iDestroy is set.
void block_removal(ScriptFrame& frame, ZMObjectBase* self);
// A block that the player creator should remove.
void block_creator_removal(ScriptFrame& frame, ZMObjectBase* self);
// Run by the player creator before it goes: the blocks that give way to an
// arrival (creatorKill) and meet it are removed at once, as their own step,
// which first tests on a block's fourth call and only in view, would miss a
// creator that lives one step.
void block_give_way_to_arrival(ScriptFrame& frame);
// A container lost below the room vanishes without effects.
void block_lost_container(ScriptFrame& frame, ZMObjectBase* self);
