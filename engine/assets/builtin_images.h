// The program's own table of built-in images: 17 images drawn in code at
// start-up (a spare and 14 particle shapes of 64 x 64 at 0 to 14, the
// 256 x 128 debug font at 15, and one small PNG at 16).
#pragma once

#include <cstddef>
#include <cstdint>

struct GpuTexture;

constexpr int32_t BUILTIN_IMAGE_COUNT = 17;

// Builds the table once (little-endian int32 count, then per image an int32
// byte size and an int32 offset from the start of the block).
void GR_EmbeddedImages_Init();
const uint8_t* GR_EmbeddedImages_Block();
// The index-th image's bytes and size; null past the end.
const uint8_t* GR_EmbeddedImages_Get(int32_t index, uint32_t* size);
// The GPU texture of the index-th image, made at the first call and handed
// back by every later one (decoded at first use; callers never free it);
// null past the end.
GpuTexture* GR_EmbeddedTexture_Create(int32_t index);
// Frees the textures made so far (graphics shut-down).
void GR_EmbeddedTextures_Free();
// True when the pointer lies inside the table's images.
bool GR_EmbeddedImages_Contains(const void* pointer);
