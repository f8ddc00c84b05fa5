// Array results, pixel values, the argument-count check and the draw
// switches the vector and skeleton drawing read.
#include "engine/graphics/graphics_builtins.h"

#include <cmath>
#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/datafile/general_settings.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/graphics_state.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

namespace {

// Attaches a fresh array to the result and sizes it. A negative count is taken as 0 and gives an
// empty array, so callers must loop over m_length and not over their own count.
RefArray* NewArrayResult(RValue* result, int32_t count) {
    RefArray* array = Array_Create();
    result->arr = array;
    result->flags = 0;
    result->kind = VALUE_ARRAY;
    Array_Resize(array, count < 0 ? 0 : count);
    return array;
}

// Decodes a 16-bit float with 1 sign, 5 exponent and 10 mantissa bits. For 0xC000 the sign is 1,
// the exponent 16 and the mantissa 0, so the value is 1024 * 2^-9 = 2, returned as -2.
float HalfToFloat(uint16_t h) {
    const uint32_t sign = (h >> 15) & 1u;
    const int32_t exponent = (h >> 10) & 0x1F;
    const uint32_t mantissa = h & 0x3FFu;
    float value;
    if (exponent == 0) {
        // Zero and subnormals have no implied leading bit. A mantissa of 1 gives 2^-24, the
        // smallest step; 0 gives zero, which keeps its sign below.
        value = std::ldexp(static_cast<float>(mantissa), -24);
    } else if (exponent == 31) {
        value = mantissa != 0 ? NAN : INFINITY;
    } else {
        // 0x400 restores the implied leading bit. The 25 is the exponent bias of 15 plus the 10
        // mantissa bits, which are treated as an integer here: 0x3C00 gives 1024 * 2^-10 = 1.
        value = std::ldexp(static_cast<float>(mantissa | 0x400u), exponent - 25);
    }
    return sign ? -value : value;
}

}  // namespace

// --- array results ------------------------------------------------------------------------

void RValue_SetRealArray(RValue* result, int32_t count, const double* values) {
    RefArray* array = NewArrayResult(result, count);
    for (int32_t i = 0; i < array->m_length; ++i) RValue_InitReal(&array->m_elements[i], values[i]);
}

void RValue_SetMixedArray(RValue* result, int32_t count, const double* numbers, const char* const* texts) {
    RefArray* array = NewArrayResult(result, count);
    for (int32_t i = 0; i < array->m_length; ++i) {
        RValue* element = &array->m_elements[i];
        // Either source may be null: without texts every element is a number, and without numbers
        // an element that has no text becomes 0.0.
        if (texts != nullptr && texts[i] != nullptr) {
            RValue_InitUnset(element);
            RValue_NewString(element, texts[i]);
        } else {
            RValue_InitReal(element, numbers != nullptr ? numbers[i] : 0.0);
        }
    }
}

void RefArray_Push(RefArray* array, const RValue* value) {
    if (array == nullptr || value == nullptr) return;
    // Taken before the resize, because the old length is the index of the new last element.
    const int32_t length = array->m_length;
    Array_Resize(array, length + 1);
    // Named so that it lives to the end of the function and is still in force during the
    // assignment.
    GCContextScope holder(array->m_wrapper);
    RValue_Assign(&array->m_elements[length], value);
}

void RValue_ArrayPush(RValue* array, const RValue* value) {
    // Only the kind is checked here; a null array pointer is caught in RefArray_Push.
    if (array == nullptr || RValue_Kind(array) != VALUE_ARRAY) return;
    RefArray_Push(array->arr, value);
}

int32_t RValue_ArrayLength(const RValue* value) {
    // The -1 sets a value that is no array apart from an empty array, whose length is 0.
    if (value == nullptr || RValue_Kind(value) != VALUE_ARRAY || value->arr == nullptr) return -1;
    return value->arr->m_length;
}

// --- pixel values -----------------------------------------------------------------------------

int32_t Pixel_ToValue(RValue* result, const void* pixel, uint32_t format) {
    // Gives the result a defined number for the null pixel and the unhandled format, which return
    // without setting it again.
    RValue_InitReal(result, 0.0);
    if (pixel == nullptr) return 0;
    const uint8_t* p = static_cast<const uint8_t*>(pixel);
    switch (format) {
        case 6: {
            uint32_t word;
            // Copied instead of read through a cast pointer, since the pixel may lie at an address
            // not aligned for the wider type. The caller must provide as many bytes as the
            // format's case copies, from 1 up to 16.
            std::memcpy(&word, p, 4);
            RValue_InitReal(result, static_cast<double>(word));
            return 1;
        }
        case 9: {
            uint16_t h;
            std::memcpy(&h, p, 2);
            // A single-channel float format still gives four elements, with the value first and
            // zeros after it, so scripts can index it like the four-channel ones.
            RValue_SetRealArray(result, {HalfToFloat(h), 0.0, 0.0, 0.0});
            return 1;
        }
        case 10: {
            float f;
            std::memcpy(&f, p, 4);
            RValue_SetRealArray(result, {f, 0.0, 0.0, 0.0});
            return 1;
        }
        case 11: {
            uint16_t word;
            std::memcpy(&word, p, 2);
            uint32_t c[4];
            for (int k = 0; k < 4; ++k) {
                // Widens four bits to eight, which amounts to multiplying by 17: 0 stays 0, 8
                // becomes 136 and 15 becomes 255.
                const uint32_t scaled = ((word >> (4 * k)) & 0xFu) * 255u / 15u;
                c[k] = scaled > 255u ? 255u : scaled;
            }
            // The lowest four bits of the word land in bits 16 to 23 and the highest four in the
            // top byte. The word 0xF00A has c[0] = 170 and c[3] = 255, which gives 0xFFAA0000.
            const uint32_t value = c[3] << 24 | c[0] << 16 | c[1] << 8 | c[2];
            RValue_InitReal(result, static_cast<double>(value));
            return 1;
        }
        case 12: RValue_InitReal(result, static_cast<double>(p[0])); return 1;
        case 13: {
            uint16_t word;
            std::memcpy(&word, p, 2);
            RValue_InitReal(result, static_cast<double>(word));
            return 1;
        }
        case 14: {
            uint16_t h[4];
            std::memcpy(h, p, 8);
            RValue_SetRealArray(result, {HalfToFloat(h[0]), HalfToFloat(h[1]), HalfToFloat(h[2]), HalfToFloat(h[3])});
            return 1;
        }
        case 15: {
            float f[4];
            std::memcpy(f, p, 16);
            RValue_SetRealArray(result, {f[0], f[1], f[2], f[3]});
            return 1;
        }
        default: return -1;
    }
}

// --- argument counts -----------------------------------------------------------------------

bool GB_ArgCount(int argc, int needed) {
    // Extra arguments pass; only too few are reported.
    if (argc >= needed) return true;
    // The name comes from the builtin now running, so the callers need not pass it. A missing
    // entry or name falls back to a fixed text.
    const RFunction* entry = Function_CurrentBuiltin();
    ReportError("%s() - wrong number of arguments",
                entry != nullptr && entry->name != nullptr ? entry->name : ARG_UNKNOWN_BUILTIN);
    return false;
}

// --- registration -----------------------------------------------------------------------------

// --- draw switches ------------------------------------------------------------------------

namespace {

// Returns a reference into the shared graphics state, so the setters below write the very fields
// that the getters read.
GraphicsState::DrawSwitches& Switches() { return Graphics_State().drawSwitches; }

}  // namespace

bool Draw_SwfAAEnabled() { return Switches().swfAA; }
float Draw_SwfAALevel() { return Switches().swfAALevel; }
bool Draw_SkeletonBlendModes() { return Switches().skeletonBlendModes; }
void Draw_SetSwfAA(bool on) { Switches().swfAA = on; }
// Limits the level to 0 to 1: 1.5 becomes 1 and -0.2 becomes 0. A NaN fails both comparisons and
// is stored as 0 as well.
void Draw_SetSwfAALevel(float level) { Switches().swfAALevel = level > 1.0f ? 1.0f : level > 0.0f ? level : 0.0f; }
void Draw_SetSkeletonBlendModes(bool on) { Switches().skeletonBlendModes = on; }
