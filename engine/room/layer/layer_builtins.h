// State kept by the layer builtins that the room drawing reads: the forced
// drawing depth of layer_force_draw_depth (room changes do not reset it).
#pragma once

// When forced, every layer is drawn at the forced depth instead of its own,
// and draw_tile / draw_tilemap use it instead of the caller's depth.
bool Layer_DrawDepthForced();
float Layer_ForcedDrawDepth();
// The depth is clamped to -16000 ... 16000.
void Layer_SetForcedDrawDepth(bool forced, float depth);
