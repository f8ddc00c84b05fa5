// The virtual-reality blocks: solid where they stand, drawn at a picture
// position that slides into place as the player comes near.
#pragma once

#include "engine/code/script_api.h"

// The picture's resting place, chosen once above or below the block.
void vr_block_create(ScriptFrame& frame, ZMObjectBase* self);
// Steps the block, eases its picture and draws it; `red` for the variant
// whose picture snaps back and that hurts on contact.
void vr_block_draw(ScriptFrame& frame, ZMObjectBase* self, bool red);
