// draw_light_* and draw_set/get_lighting, with the light table
// draw_light_get answers from (it outlives resets of the render side).
#include <cmath>
#include <cstdint>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/state_cache.h"
#include "engine/value/value.h"

namespace {

using Args = RValue*;

constexpr char kIndexError[] = "Light index out of range - must be between 0 and 7 (inclusive)";

GraphicsState::LightTable& Table() { return Graphics_State().lightTable; }

// Releases whatever the result held before it is overwritten.
void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// The light index, or -1 after reporting one above 7 (read unsigned).
int32_t LightIndex(Args a) {
    // A negative index turns into a huge unsigned one, -1 into 4294967295, so the single
    // comparison refuses it too.
    const uint32_t index = static_cast<uint32_t>(Arg_GetInt32(a, 0));
    if (index > 7) {
        ReportErrorText(kIndexError);
        return -1;
    }
    return static_cast<int32_t>(index);
}

// Red is the lowest byte: 0xFF8000 is stored as 0, about 0.502, 1. The top byte is ignored and
// alpha is always 1, matching the 0xFF000000 that the define calls add for the renderer.
void StoreColour(int32_t i, uint32_t colour) {
    float* c = Table().lights.colour[i];
    c[0] = static_cast<float>(colour & 0xFF) / 255.0f;
    c[1] = static_cast<float>((colour >> 8) & 0xFF) / 255.0f;
    c[2] = static_cast<float>((colour >> 16) & 0xFF) / 255.0f;
    c[3] = 1.0f;
}

// A zero-length (or non-finite) direction is no direction at all: the light
// keeps a zero vector instead of the 0 / 0 of normalising it.
BUILTIN(F_DrawLightDefineDirection) {
    if (!GB_ArgCount(argc, 5)) return;
    const int32_t i = LightIndex(args);
    if (i < 0) return;
    float dx = Arg_GetFloat(args, 1), dy = Arg_GetFloat(args, 2), dz = Arg_GetFloat(args, 3);
    const uint32_t colour = static_cast<uint32_t>(Arg_GetInt32(args, 4));
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // NaN fails the first test. Components so large that their squares overflow give an infinite
    // length and fail the second.
    if (length > 0.0f && std::isfinite(length)) {
        const float scale = 1.0f / length;
        dx *= scale, dy *= scale, dz *= scale;
    } else {
        dx = dy = dz = 0.0f;
    }
    GraphicsState::LightTable::Definition& l = Table().lights;
    l.type[i] = 0;
    // The table holds the reversed unit vector while the renderer gets the unreversed one. A
    // direction of 0, 0, 2 is normalised to 0, 0, 1, stored as 0, 0, -1 and reported that way by
    // draw_light_get. The comparison with zero keeps a plain 0 from turning into -0.
    l.direction[i][0] = dx != 0.0f ? -dx : 0.0f;
    l.direction[i][1] = dy != 0.0f ? -dy : 0.0f;
    l.direction[i][2] = dz != 0.0f ? -dz : 0.0f;
    l.direction[i][3] = 1.0f;
    // A light index can be redefined as the other type, so each define call clears the vector it
    // does not use.
    for (float& p : l.position[i]) p = 0.0f;
    StoreColour(i, colour);
    GR_Light_DefineDirection(i, dx, dy, dz, colour | 0xFF000000u);
}

// Unlike a direction, the position is stored as given, with the range as its fourth value. Neither
// define call touches the enabled flag, so a light that is on stays on.
BUILTIN(F_DrawLightDefinePoint) {
    if (!GB_ArgCount(argc, 6)) return;
    const int32_t i = LightIndex(args);
    if (i < 0) return;
    const float x = Arg_GetFloat(args, 1), y = Arg_GetFloat(args, 2), z = Arg_GetFloat(args, 3),
                range = Arg_GetFloat(args, 4);
    const uint32_t colour = static_cast<uint32_t>(Arg_GetInt32(args, 5));
    GraphicsState::LightTable::Definition& l = Table().lights;
    l.type[i] = 1;
    for (float& d : l.direction[i]) d = 0.0f;
    l.position[i][0] = x, l.position[i][1] = y, l.position[i][2] = z, l.position[i][3] = range;
    StoreColour(i, colour);
    GR_Light_DefinePoint(i, x, y, z, range, colour | 0xFF000000u);
}

BUILTIN(F_DrawLightEnable) {
    if (!GB_ArgCount(argc, 2)) return;
    const int32_t i = LightIndex(args);
    if (i < 0) return;
    const bool on = Arg_GetBool(args, 1);
    // Kept as a float because draw_light_get returns it as the first number of its array.
    Table().lights.enabled[i] = on ? 1.0f : 0.0f;
    GR_Light_Enable(i, on);
}

BUILTIN(F_DrawLightDefineAmbient) {
    if (!GB_ArgCount(argc, 1)) return;
    // Stored with all 32 bits, unlike the light colours, and read back unsigned: setting -1 makes
    // draw_light_get_ambient return 4294967295.
    Table().ambientColour = static_cast<uint32_t>(Arg_GetInt32(args, 0));
    GR_Light_SetAmbient(Table().ambientColour);
}

BUILTIN(F_DrawLightGetAmbient) {
    SetReal(result, static_cast<double>(Table().ambientColour));
}

BUILTIN(F_DrawSetLighting) {
    if (!GB_ArgCount(argc, 1)) return;
    Table().lightingEnabled = Arg_GetBool(args, 0);
    GR_SetLighting(Table().lightingEnabled);
}

BUILTIN(F_DrawGetLighting) {
    SetReal(result, Table().lightingEnabled ? 1.0 : 0.0);
}

// Turns a 0 to 1 channel into a byte, cutting off the fraction: 0.5 gives 127.5 and so 127.
uint32_t ChannelByte(float c) {
    const float scaled = c * 255.0f;
    // Written as a negated test so that NaN also gives 0; converting NaN or a negative value below
    // would be undefined.
    if (!(scaled > 0.0f)) return 0;
    return scaled >= 255.0f ? 255u : static_cast<uint32_t>(scaled);
}

// Checks the index itself instead of through LightIndex, because its error text differs.
BUILTIN(F_DrawLightGet) {
    if (argc != 1) {
        ReportErrorText("draw_light_get() - wrong number of arguments - should take light index");
        return;
    }
    const uint32_t index = static_cast<uint32_t>(Arg_GetInt32(args, 0));
    if (index > 7) {
        ReportErrorText("draw_light_get() - light index out of range");
        return;
    }
    const GraphicsState::LightTable::Definition& l = Table().lights;
    // Type 1 is a point light and answers with position and range; otherwise the stored, reversed
    // direction is given.
    const float* v = l.type[index] == 1 ? l.position[index] : l.direction[index];
    const float* c = l.colour[index];
    // Same byte order as the colour argument, with alpha on top. A light defined with colour 255
    // therefore reads back as 0xFF0000FF, or 4278190335, not 255.
    const uint32_t colour = ChannelByte(c[3]) << 24 | ChannelByte(c[2]) << 16 | ChannelByte(c[1]) << 8 | ChannelByte(c[0]);
    RValue_FreeIfNeeded(result);
    // Scripts get seven numbers in fixed order: enabled, type, the four vector values, colour.
    RValue_SetRealArray(result, {l.enabled[index], static_cast<double>(l.type[index]), v[0], v[1], v[2], v[3],
                            static_cast<double>(colour)});
}

}  // namespace

void Light_RegisterBuiltins() {
    // The number in each entry matches the count the function itself checks, where it checks one;
    // change both together.
    static const BuiltinEntry kEntries[] = {
        {"draw_light_define_ambient", F_DrawLightDefineAmbient, 1},
        {"draw_light_define_direction", F_DrawLightDefineDirection, 5},
        {"draw_light_define_point", F_DrawLightDefinePoint, 6},
        {"draw_light_enable", F_DrawLightEnable, 2},
        {"draw_set_lighting", F_DrawSetLighting, 1},
        {"draw_light_get_ambient", F_DrawLightGetAmbient, 0},
        {"draw_light_get", F_DrawLightGet, 1},
        {"draw_get_lighting", F_DrawGetLighting, 0},
    };
    RegisterBuiltins(kEntries);
}
