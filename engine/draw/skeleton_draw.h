// Skeleton drawing entry points outside CSkeletonSprite (whose draw members
// are declared in engine/assets/skeleton_sprite.h and defined in
// skeleton_draw.cpp). Main thread only.
#pragma once

#include <cstdint>

struct SkSkeletonBounds;

// The box and every bounding polygon as lines in the current draw colour.
void Skeleton_DrawBounds(const SkSkeletonBounds* bounds);

// The draw_skeleton* builtins (skeleton_draw_builtins.cpp), registered between
// the two parts of the skeleton_* builtins (engine/assets/skeleton_builtins.h).
void SkeletonDraw_RegisterBuiltins();


// Writes of the tint-black uniform so far.
uint64_t SkeletonDraw_TintWrites();
