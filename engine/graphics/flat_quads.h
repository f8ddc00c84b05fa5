// Textured quads that cover their whole target with a page region of one
// colour whose channels are each 0 or 255 (the full-screen flashes and
// dimming layers): written as coloured quads, so the pixel program reads no
// texture. The texel times the vertex colour is then exactly the vertex colour
// with the texel's 0 channels cleared, so the bytes drawn are the same.
#pragma once

#include <cstdint>

struct GpuTexture;

struct FlatQuadSettings {
    bool enabled = true;  // off: such quads stay textured (the tests compare both)
    uint64_t written = 0;  // quads written as coloured ones
};
FlatQuadSettings& GR_FlatQuadSettings();

// Writes the textured quad (corners xs, ys clockwise from the top left, its
// texture coordinates the page region `regionX`, `regionY`, `regionW` x
// `regionH` in texels, stretched over the whole quad) as a coloured quad
// when that draws the same bytes: the built-in programs and point sampling,
// a transform that leaves w at 1, the quad an upright rectangle over the
// whole viewport at most 64 pixels a texel, and every
// texel of the region one colour of channels 0 or 255. False (nothing
// written) otherwise.
bool GR_FlatQuad_Write(GpuTexture* page, const float xs[4], const float ys[4], int32_t regionX, int32_t regionY,
                       int32_t regionW, int32_t regionH, const uint32_t colours[4]);

// The colour of a region when every texel of it is that one colour and each
// channel is 0 or 255: `rgba` (width x height, 4 bytes a texel, red first)
// gives it as 0xAABBGGRR. False otherwise.
bool GR_FlatQuad_RegionColour(const uint8_t* rgba, int32_t width, int32_t height, uint32_t* colour);
