// Skeleton drawing entry points outside CSkeletonSprite (whose draw members
// are declared in engine/assets/skeleton_sprite.h and defined in
// skeleton_draw.cpp). Main thread only.
#pragma once

#include <cstdint>

struct SkSkeletonBounds;

// The box and every bounding polygon as lines in the current draw colour.
void Skeleton_DrawBounds(const SkSkeletonBounds* bounds);


// Writes of the tint-black uniform so far.
uint64_t SkeletonDraw_TintWrites();
