// What the two dash fields share: the fade towards a near player, the burst
// pair a dash through them asks for, and the overlay that follows them.
#pragma once

#include "engine/code/script_api.h"

// One step of a field; `right` is the mirrored field for dashes to the right.
void dash_field_step(ScriptFrame& frame, ZMObjectBase* self, bool right);
// One step of a burst: fades and grows away from 0, gone once faded.
void dash_burst_step(ScriptFrame& frame, ZMObjectBase* self);
// Create of a burst.
void dash_burst_create(ZMObjectBase* self);
