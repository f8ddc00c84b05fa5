// Rectangles of a target's pixels for drawing a pass in parts: the bounding
// box of two, and the part of one outside another as at most four bands.
#pragma once

#include <cstdint>

#include "platform/gpu/gpu_device.h"

constexpr uint32_t kGlMostBands = 4;

bool GlBands_Empty(const GpuRect& r);
int64_t GlBands_Area(const GpuRect& r);
// The smallest rectangle holding both (an empty one holds nothing).
GpuRect GlBands_Union(const GpuRect& a, const GpuRect& b);
// The pixels of `outer` outside `inner` (which lies within it, or is empty),
// as bands that do not overlap: the rows above and below `inner` across the
// whole width, then the columns beside it. Returns how many (none empty).
uint32_t GlBands_Outside(const GpuRect& outer, const GpuRect& inner, GpuRect (&bands)[kGlMostBands]);
