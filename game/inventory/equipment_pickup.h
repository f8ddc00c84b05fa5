// Shared drawing of the equipment pickups (jetpack, psi headset, cryo
// module): the hint above the item while the player is near and the
// flickering two-sprite glow, both animated by the item's `imi`.
#pragma once

#include "engine/code/script_api.h"

constexpr double Equipment_kCyan = 16776960;
constexpr double Equipment_kWhite = 16777215;
constexpr double Equipment_kSilver = 12632256;

// Advances `imi` by 0.1 and draws the hint sprite 16 px above the item while
// the player is less than 64 px from the item's box.
void Equipment_DrawHint(ScriptFrame& frame, ZMObjectBase* self);
// Draws the white and the cyan glow, each at a fresh alpha from 0.5 to 0.7.
void Equipment_DrawGlow(ScriptFrame& frame, ZMObjectBase* self);
// The hint, then the glow.
inline void Equipment_DrawHintAndGlow(ScriptFrame& frame, ZMObjectBase* self) {
    Equipment_DrawHint(frame, self);
    Equipment_DrawGlow(frame, self);
}
