// make_colour_*, colour_get_* and merge_colour (both spellings), and their
// fast paths for compiled code.
#include <cstdint>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/graphics/colour.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/value/value.h"

namespace {

using Args = RValue*;

// The value parameter is computed before the body runs, so callers have finished reading their
// arguments by the time the result slot is released and overwritten.
void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// red + green x 256 + blue x 65536 on 32-bit integers (wrapping, unmasked).
int32_t MakeRGB(int32_t red, int32_t green, int32_t blue) {
    // Unsigned arithmetic makes overflow wrap instead of being undefined. Since nothing is masked,
    // a large channel carries into the next: red 256 gives 0x000100, which is green 1.
    const uint32_t sum = static_cast<uint32_t>(red) + (static_cast<uint32_t>(green) << 8) +
                         (static_cast<uint32_t>(blue) << 16);
    return static_cast<int32_t>(sum);
}

ColourHSV HSVOf(Args a) {
    ColourHSV hsv;
    Colour_RGBToHSV(&hsv, static_cast<uint32_t>(Arg_GetInt32(a, 0)));
    return hsv;
}

BUILTIN(F_MakeColourRGB) {
    // On a false count check the builtin returns without writing to result.
    if (!GB_ArgCount(argc, 3)) return;
    // The sum reaches the script as a signed number, so blue 32768 sets the top bit and yields
    // -2147483648.
    SetReal(result, MakeRGB(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), Arg_GetInt32(args, 2)));
}

BUILTIN(F_MakeColourHSV) {
    if (!GB_ArgCount(argc, 3)) return;
    ColourHSV hsv;
    // Components are on the 0-255 scale and clamped, so a hue of 300 counts as 255, which is red
    // again.
    Colour_MakeHSV(&hsv, Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2));
    SetReal(result, Colour_HSVToRGB(hsv));
}

BUILTIN(F_ColourGetRed) {
    if (GB_ArgCount(argc, 1)) SetReal(result, F_ColourGetRed_Direct(Arg_GetInt32(args, 0)));
}
BUILTIN(F_ColourGetGreen) {
    if (GB_ArgCount(argc, 1)) SetReal(result, F_ColourGetGreen_Direct(Arg_GetInt32(args, 0)));
}
BUILTIN(F_ColourGetBlue) {
    if (GB_ArgCount(argc, 1)) SetReal(result, F_ColourGetBlue_Direct(Arg_GetInt32(args, 0)));
}
BUILTIN(F_ColourGetHue) {
    // The hue is handed over unrounded: magenta gives 212.5.
    if (GB_ArgCount(argc, 1)) SetReal(result, HSVOf(args).h);
}
BUILTIN(F_ColourGetSaturation) {
    if (GB_ArgCount(argc, 1)) SetReal(result, HSVOf(args).s);
}
BUILTIN(F_ColourGetValue) {
    if (GB_ArgCount(argc, 1)) SetReal(result, HSVOf(args).v);
}

BUILTIN(F_MergeColour) {
    if (!GB_ArgCount(argc, 3)) return;
    SetReal(result, GR_Colour_Merge(static_cast<uint32_t>(Arg_GetInt32(args, 0)),
                                    static_cast<uint32_t>(Arg_GetInt32(args, 1)), Arg_GetFloat(args, 2)));
}


}  // namespace

// Same bits as the builtin but unsigned: red -1 with the others 0 is 4294967295 here and -1 there.
uint32_t F_MakeColourRGB_Direct(int32_t red, int32_t green, int32_t blue) {
    return static_cast<uint32_t>(MakeRGB(red, green, blue));
}
int32_t F_ColourGetRed_Direct(int32_t colour) { return colour & 0xFF; }
// Masking after the shift removes the sign bits a negative colour brings in, so -1 still gives
// 255.
int32_t F_ColourGetGreen_Direct(int32_t colour) { return (colour >> 8) & 0xFF; }
int32_t F_ColourGetBlue_Direct(int32_t colour) { return (colour >> 16) & 0xFF; }

void Colour_RegisterBuiltins() {
    // Both spellings share one function. The number must match the count that function passes to
    // GB_ArgCount, so change the two together.
    static const BuiltinEntry kEntries[] = {
        {"make_color_rgb", F_MakeColourRGB, 3},
        {"make_colour_rgb", F_MakeColourRGB, 3},
        {"make_color_hsv", F_MakeColourHSV, 3},
        {"make_colour_hsv", F_MakeColourHSV, 3},
        {"color_get_red", F_ColourGetRed, 1},
        {"colour_get_red", F_ColourGetRed, 1},
        {"color_get_green", F_ColourGetGreen, 1},
        {"colour_get_green", F_ColourGetGreen, 1},
        {"color_get_blue", F_ColourGetBlue, 1},
        {"colour_get_blue", F_ColourGetBlue, 1},
        {"color_get_hue", F_ColourGetHue, 1},
        {"colour_get_hue", F_ColourGetHue, 1},
        {"color_get_saturation", F_ColourGetSaturation, 1},
        {"colour_get_saturation", F_ColourGetSaturation, 1},
        {"color_get_value", F_ColourGetValue, 1},
        {"colour_get_value", F_ColourGetValue, 1},
        {"merge_color", F_MergeColour, 3},
        {"merge_colour", F_MergeColour, 3},
    };
    RegisterBuiltins(kEntries);
}
