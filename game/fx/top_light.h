// The top lights of the stages (o_stage_topblu, o_stage_topred): a random one
// of the first three frames, and an animation that holds while the game is
// stopped, looked at twice a second.
#pragma once

#include "engine/code/script_api.h"

namespace top_light {

// Stands the light on a random frame, unanimated, and sets alarm 0 for its first look.
void Start(ScriptFrame& frame, ZMObjectBase* self);
// Alarm 0: runs the animation unless the game is stopped, and sets the next look.
void Look(ZMObjectBase* self);

}  // namespace top_light
