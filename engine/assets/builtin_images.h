// The program's own table of built-in images: 17 images drawn in code at
// start-up (14 particle shapes and a spare of 64 x 64, a 256 x 128 image for
// the debug overlay, and one small PNG).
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
// A GPU texture made from the index-th image, decoded at first use; null
// past the end.
GpuTexture* GR_EmbeddedTexture_Create(int32_t index);
// True when the pointer lies inside the table's images.
bool GR_EmbeddedImages_Contains(const void* pointer);
