// The drawing state every 2D vertex reads: the current drawing depth, the
// draw colour and alpha, the corner-id switch, and the four corner colours of
// a textured quad.
#pragma once

#include <cstdint>

// The depth every 2D vertex takes as z (clamped to -16000 ... 16000 here;
// the unclamped setter is gpu_set_depth's).
void GR_SetDepth(float depth);
void GR_SetDepthUnclamped(float depth);
float GR_GetDepth();

// Draw colour 0xBBGGRR and draw alpha. The alpha is kept as a byte:
// setting it clamps to 0 ... 1 and truncates alpha x 255; reading it gives
// byte / 255. The packed colour is alpha byte << 24 | 0xBBGGRR.
void GR_Draw_SetColour(uint32_t colour);
uint32_t GR_Draw_GetColourRGB();
uint32_t GR_Draw_GetColour();
uint32_t GR_Draw_GetAlphaByte();
void GR_Draw_SetAlpha(float alpha);
float GR_Draw_GetAlpha();
// The colour the state returns to at game end ("@@DrawColour" sets both it
// and the current colour, alpha byte included). Starts as opaque white.
void GR_Draw_SetDefaultColour(uint32_t packed);
uint32_t GR_Draw_GetDefaultColour();
// Current colour = default colour (its alpha byte becoming the draw alpha).
void GR_Draw_ResetToDefault();
// Current colour = default colour, draw alpha 255 (game end, shut-down).
void GR_Draw_ResetState();

// shader_enable_corner_id.
void GR_Draw_SetCornerId(bool on);
bool GR_Draw_GetCornerId();

// Alpha byte of a float alpha: truncated, 0 below 0, 255 from 256 on.
uint32_t GR_AlphaByte(float alpha);
// Alpha byte rounded to the nearest integer after clamping alpha x 255.
uint32_t GR_AlphaByteRounded(float alpha);

// Corner colours top-left, top-right, bottom-right, bottom-left; valid until
// the next call.
const uint32_t* GR_Colour_CornerColours(uint32_t colour, float alpha);
// Corner ids on four given colours (when the switch is on).
void GR_Colour_ApplyCornerIds(uint32_t colours[4]);
