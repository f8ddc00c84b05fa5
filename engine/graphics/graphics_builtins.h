// What the graphics builtins share: array results, the value of one pixel of
// a surface format, the argument-count check, the fast paths compiled code
// calls instead of going through the builtin table, and the registration
// routines of the drawing, colour and light builtins.
#pragma once

#include <cstdint>
#include <initializer_list>

struct RValue;
struct RefArray;
class CInstance;

// --- array results ------------------------------------------------------------------------
// The result becomes a new array of `count` numbers. The previous content is
// overwritten without release (callers pass a fresh result).
void RValue_SetRealArray(RValue* result, int32_t count, const double* values);
inline void RValue_SetRealArray(RValue* result, std::initializer_list<double> values) {
    RValue_SetRealArray(result, static_cast<int32_t>(values.size()), values.begin());
}
// As RValue_SetRealArray, element i being a new string when texts[i] is not
// null, else numbers[i].
void RValue_SetMixedArray(RValue* result, int32_t count, const double* numbers, const char* const* texts);
// Appends a copy of `value` when `array` is an array; anything else is left alone.
void RValue_ArrayPush(RValue* array, const RValue* value);
void RefArray_Push(RefArray* array, const RValue* value);
// Length of an array value, else -1.
int32_t RValue_ArrayLength(const RValue* value);

// The value of one pixel of a surface of texture format `format`: 1 when
// converted, 0 for a null pixel, -1 for a format it does not handle (the
// result is then the number 0).
int32_t Pixel_ToValue(RValue* result, const void* pixel, uint32_t format);

// --- argument counts -----------------------------------------------------------------------
// False, after reporting "<builtin>() - wrong number of arguments", when
// fewer than `needed` arguments were passed.
bool GB_ArgCount(int argc, int needed);

// --- fast paths for compiled code -----------------------------------------------------------
void F_DrawSelf_Direct(CInstance* instance);
void F_DrawSprite_Direct(CInstance* instance, int32_t sprite, float subimage, float x, float y);
void F_DrawSpriteExt_Direct(CInstance* instance, int32_t sprite, float subimage, float x, float y, float xscale,
                            float yscale, float angle, uint32_t colour, float alpha);
void F_DrawSpritePart_Direct(CInstance* instance, int32_t sprite, int32_t subimage, float left, float top,
                             float width, float height, float x, float y);
uint32_t F_MakeColourRGB_Direct(int32_t red, int32_t green, int32_t blue);
int32_t F_ColourGetRed_Direct(int32_t colour);
int32_t F_ColourGetGreen_Direct(int32_t colour);
int32_t F_ColourGetBlue_Direct(int32_t colour);

// --- registration -----------------------------------------------------------------------------
// The colour and light builtins (with the drawing builtins,
// engine/draw/draw_builtins.h).
void Colour_RegisterBuiltins();
void Light_RegisterBuiltins();

// draw_enable_drawevent's flag (on at start).
bool Draw_EventEnabled();
// Vector anti-aliasing switch and level, skeleton blend-mode switch (the
// level is kept within 0 to 1).
bool Draw_SwfAAEnabled();
float Draw_SwfAALevel();
bool Draw_SkeletonBlendModes();
void Draw_SetSwfAA(bool on);
void Draw_SetSwfAALevel(float level);
void Draw_SetSkeletonBlendModes(bool on);
