// The background decoration tiles (o_deko and its kin): a tile stands still on
// a random frame of its sprite, and some draw an overlay over a third of their
// kind.
#pragma once

#include "engine/code/script_api.h"

namespace deko_tile {

// The tile's set-up: no animation, a random frame of its sprite, move 0, its
// start x in xx and a random overlay number (0 to 30) in deko.
void Still(ScriptFrame& frame, ZMObjectBase* self);
// Draws overlay frame deko of the tile overlays over the tile while deko is
// below the number of overlays.
void Overlay(ScriptFrame& frame, ZMObjectBase* self);

}  // namespace deko_tile
