// The twelve ready-made effects (explosion, ring, ellipse, firework, smoke,
// rising smoke, star, spark, flare, cloud, falling rain, snow) in three
// sizes, spawned into the two persistent effect systems or a layer's one.
#pragma once

#include <cstdint>

class CLayer;

// Makes the lower (depth 50) and upper (depth -15000) systems when missing,
// and the effect types once.
void Effect_Init();
// 1, or 30 / the frame rate when the game runs faster than 30 frames per second.
float Effect_SpeedFactor();
// Kind 0-11 at (x, y); size 0 small, 2 large, anything else medium.
void Effect_Create(int32_t system, int32_t kind, float x, float y, int32_t size, uint32_t colour);
void Effect_CreateBelow(int32_t kind, float x, float y, int32_t size, uint32_t colour);
void Effect_CreateAbove(int32_t kind, float x, float y, int32_t size, uint32_t colour);
// Into the effect system of the first dynamic layer of that depth in the
// layer functions' target room (made when missing).
void Effect_CreateDepth(int32_t depth, int32_t kind, float x, float y, int32_t size, uint32_t colour);
void Effect_CreateOnLayer(CLayer* layer, int32_t kind, float x, float y, int32_t size, uint32_t colour);
// Removes every particle of the lower and upper effect systems.
void Effect_Clear();
int32_t Effect_LowerSystem();
int32_t Effect_UpperSystem();
int32_t Effect_TypeIndex(int32_t slot);  // one of the 35 effect types, -1 before they exist
// The types were freed: they are made again on the next effect.
void Effect_ForgetTypes();
// The system was destroyed: an effect system of that index is made again.
void Effect_ForgetSystem(int32_t system);
