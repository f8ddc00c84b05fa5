// Colour conversions: RGB and HSV on a 0-255 scale, merging and multiplying
// colours, and the blue-green-red byte triples of particle records. Colours
// are 0xBBGGRR (red in the low byte).
#pragma once

#include <cstdint>

struct ColourHSV {
    float h, s, v;
};

void Colour_RGBToHSV(ColourHSV* out, uint32_t colour);
void Colour_MakeHSV(ColourHSV* out, float h, float s, float v);
uint32_t Colour_HSVToRGB(const ColourHSV& hsv);
uint32_t GR_Colour_Merge(uint32_t c1, uint32_t c2, float amount);
uint32_t Colour_Multiply(uint32_t c1, uint32_t c2);
void Colour_StoreBGR(uint8_t out[3], uint32_t colour);
uint32_t Colour_LoadBGR(const uint8_t in[3]);
