// The lit cryo tanks (o_deko_cabin, o_deko_cabinNew, o_deko_cabinbig): their
// light and break set-up, the tank of Cryo Research that opens, and the
// drawing of the kept sprite.
#pragma once

#include "engine/code/script_api.h"

namespace deko_cabin {

// The tank's set-up as a breakable decoration with its aqua light 16 px above
// it in mylight; candestroy as given, no unlock id, no spawn of its own.
void Light(ScriptFrame& frame, ZMObjectBase* self, double candestroy);
// A cryo tank (cryo 1) in Cryo Research opens (hp 0) by itself, or at the
// player's touch while it stands on its base.
void CryoOpen(ScriptFrame& frame, ZMObjectBase* self);
// Draws the kept sprite (sprite) on frame `image` as the instance stands.
void DrawKept(ScriptFrame& frame, ZMObjectBase* self, const CValue& image);

}  // namespace deko_cabin
