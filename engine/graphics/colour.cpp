// Colour conversions of the drawing code.
#include "engine/graphics/colour.h"

#include <algorithm>
#include <cmath>

namespace {

float Clamp255(float x) { return std::clamp(x, 0.0f, 255.0f); }

uint32_t ChannelByte(float x) {
    const float scaled = x * 255.0f + 0.5f;
    // The negated test also catches NaN, which fails every comparison, so NaN and negatives both
    // give 0.
    if (!(scaled >= 0.0f)) return 0;
    // Capping before the cast keeps huge values and infinity within int range, where the
    // conversion is defined.
    const int c = scaled >= 1024.0f ? 1024 : static_cast<int>(scaled);
    if (c > 254) return 255;
    return static_cast<uint32_t>(c);
}

}  // namespace

// Hue is squeezed from 360 degrees onto 0-255. Pure green 0x00FF00 has hue 120, stored as 85, with
// s and v both 255.
void Colour_RGBToHSV(ColourHSV* out, uint32_t colour) {
    const float r = static_cast<float>(colour & 0xFF) / 255.0f;
    const float g = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    const float b = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    const float mx = std::max({r, g, b});
    const float mn = std::min({r, g, b});
    const float delta = mx - mn;
    float h = 0.0f, s = 0.0f;
    // Black would divide by zero here, and a grey would below, so both keep hue 0.
    if (mx != 0.0f) {
        s = delta / mx;
        if (s != 0.0f) {
            if (r == mx) {
                h = 60.0f * (g - b) / delta;
            } else if (g == mx) {
                h = 60.0f * (b - r) / delta + 120.0f;
            } else {
                h = 60.0f * (r - g) / delta + 240.0f;
            }
            // Red largest with more blue than green lands below zero: 0xFF00FF gives -60, which
            // becomes 300.
            if (h < 0.0f) h += 360.0f;
        }
    }
    out->h = Clamp255(h * 255.0f / 360.0f);
    out->s = Clamp255(s * 255.0f);
    out->v = Clamp255(mx * 255.0f);
}

void Colour_MakeHSV(ColourHSV* out, float h, float s, float v) {
    out->h = Clamp255(h);
    out->s = Clamp255(s);
    out->v = Clamp255(v);
}

uint32_t Colour_HSVToRGB(const ColourHSV& hsv) {
    float H = hsv.h * 360.0f / 255.0f;
    // Hue 255 is a full turn and must fall in sector 0. Left at 360 it would reach the default
    // case and turn red into magenta.
    if (H == 360.0f) H = 0.0f;
    const float S = hsv.s / 255.0f;
    const float V = hsv.v / 255.0f;
    float r, g, b;
    if (S == 0.0f) {
        r = g = b = V;
    } else {
        const int i = static_cast<int>(std::floor(H / 60.0f));
        const float f = H / 60.0f - static_cast<float>(i);
        const float p = (1.0f - S) * V;
        const float q = (1.0f - f * S) * V;
        const float t = (1.0f - (1.0f - f) * S) * V;
        switch (i) {
            case 0: r = V, g = t, b = p; break;
            case 1: r = q, g = V, b = p; break;
            case 2: r = p, g = V, b = t; break;
            case 3: r = p, g = q, b = V; break;
            case 4: r = t, g = p, b = V; break;
            default: r = V, g = p, b = q; break;
        }
    }
    return ChannelByte(r) + 256u * ChannelByte(g) + 65536u * ChannelByte(b);
}

// An amount of 0 gives c1 and 1 gives c2. The top byte of both inputs is dropped.
uint32_t GR_Colour_Merge(uint32_t c1, uint32_t c2, float amount) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float a = static_cast<float>((c1 >> shift) & 0xFF);
        const float b = static_cast<float>((c2 >> shift) & 0xFF);
        const float mixed = std::nearbyint(a * (1.0f - amount) + b * amount);
        // Out-of-range amounts wrap a channel (low 8 bits kept).
        const int64_t whole = std::isfinite(mixed) && std::fabs(mixed) < 1e15f ? static_cast<int64_t>(mixed) : 0;
        result |= (static_cast<uint32_t>(whole) & 0xFF) << shift;
    }
    return result;
}

// 255 leaves a channel unchanged, and the division truncates: 128 by 128 gives 64.
uint32_t Colour_Multiply(uint32_t c1, uint32_t c2) {
    uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t a = (c1 >> shift) & 0xFF;
        const uint32_t b = (c2 >> shift) & 0xFF;
        result |= (a * b / 255) << shift;
    }
    return result;
}

void Colour_StoreBGR(uint8_t out[3], uint32_t colour) {
    out[0] = static_cast<uint8_t>((colour >> 16) & 0xFF);
    out[1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
    out[2] = static_cast<uint8_t>(colour & 0xFF);
}

// Undoes Colour_StoreBGR, with the top byte zero.
uint32_t Colour_LoadBGR(const uint8_t in[3]) { return in[2] + in[1] * 256u + in[0] * 65536u; }
