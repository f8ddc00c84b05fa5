// CPU access to GPU pixels: reading a rectangle of a texture back, writing
// one, copying a region onto the current target, one pixel of the screen
// target, and the format-support test of surfaces.
#pragma once

#include <cstdint>

struct GpuTexture;

// Bytes per pixel of a texture format code (1 for codes without one).
int32_t GR_FormatBytesPerPixel(uint32_t format);
// A new block (MemoryManager) of width x height pixels, rows top to bottom;
// pixels outside the texture are zero. Null when nothing of the rectangle is
// inside, the texture has no device texture, or the device fails.
uint8_t* GR_Texture_ReadPixelsEx(GpuTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height);
uint8_t* GR_Texture_ReadPixels(GpuTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height);
void GR_Texture_WritePixels(const void* data, GpuTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height);
uint8_t* GR_ReadScreenPixels(int32_t x, int32_t y, int32_t* width, int32_t* height, uint32_t* format);
bool GR_GetPixel(int32_t x, int32_t y, double* value);
void GR_Texture_CopyRegion(GpuTexture* dest, float x, float y, GpuTexture* source, float left, float top, float width,
                           float height);
bool GR_Gpu_CheckFormatSupport(uint32_t format);
// The device format of a texture format code (Unknown for codes without one).
uint32_t GR_FormatToGpuCode(uint32_t format);  // a GpuFormat value
