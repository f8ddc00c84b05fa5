// What the player object and the level editor's test player (o_playerDummy)
// share: the hold while the game is paused or the inventory is open and the
// resume after it, the lights they carry, the item selection and the debug
// jump to the mouse.
#pragma once

#include "engine/code/script_api.h"

namespace player_common {

// True while the inventory holds the character still (every mode but hard mode).
bool Frozen();
// Right after a hold: gives back the speeds and gravity kept before it, runs
// the animation again and returns true; otherwise returns false.
bool Resume(ZMObjectBase* self);
// Keeps the position, speeds and gravity (px, py, pvs, phs, pgr) for a hold.
void Record(ZMObjectBase* self);
// Holds the character where it was kept: no motion, gravity or animation,
// resumed at the next step that runs it.
void Hold(ZMObjectBase* self);
// Destroys the character's light (mylight) and spot light (myspot).
void DestroyLights(ScriptFrame& frame, ZMObjectBase* self);
// The pause's drawing: the spot light, when there is one, goes dark.
void HideSpot(ScriptFrame& frame, ZMObjectBase* self);
// The nearest item, when there is one, becomes the selected one.
void SelectNearestItem(ScriptFrame& frame, ZMObjectBase* self);
// In the debug modes the character jumps to the mouse.
void MouseJump(ZMObjectBase* self);

}  // namespace player_common
