// State kept by the layer builtins that the room drawing reads: the forced
// drawing depth of layer_force_draw_depth (room changes do not reset it); and
// the registration of each group of layer, element, tilemap and sequence
// builtins.
#pragma once

// When forced, every layer is drawn at the forced depth instead of its own,
// and draw_tile / draw_tilemap use it instead of the caller's depth.
bool Layer_DrawDepthForced();
float Layer_ForcedDrawDepth();
// The depth is clamped to -16000 ... 16000.
void Layer_SetForcedDrawDepth(bool forced, float depth);

// Registration of each builtin group. Layer_RegisterBuiltins
// (engine/host/builtin_categories.cpp) calls them in this order, with the
// tilemap drawing builtins (TilemapDraw_RegisterBuiltins,
// engine/draw/tilemap_draw.h) between the two tilemap groups.
void LayerCore_RegisterBuiltins();
void LayerElement_RegisterBuiltins();
void LayerBackground_RegisterBuiltins();
void LayerSprite_RegisterBuiltins();
void Tilemap_RegisterBuiltins();      // layer_tilemap_*, tilemap_* up to tilemap_clear
void Tilemap_RegisterMaskBuiltins();  // the masks, tilemap_get_frame, tile_set_*, tile_get_*
void LayerTile_RegisterBuiltins();
void LayerSequence_RegisterBuiltins();
