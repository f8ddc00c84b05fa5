// The pair of lights of a lit background piece: halfway across its sprite
// and at a third and two thirds of its height, the axes traded while the
// piece stands turned by 90 or 270 degrees.
#pragma once

#include "engine/code/script_api.h"

namespace deko_light_pair {

// Makes the pair in the unturned layout into mylight and mylight2.
void Create(ScriptFrame& frame, ZMObjectBase* self, double colour);
// Moves the pair to the piece's current size and turn.
void Place(ScriptFrame& frame, ZMObjectBase* self);

}  // namespace deko_light_pair
