// draw_getpixel and draw_getpixel_ext: one pixel of the screen target at a
// room position mapped through the current view.
#include <cmath>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/draw/draw_builtins.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/readback.h"
#include "engine/memory/memory_manager.h"
#include "engine/draw/room_draw.h"
#include "engine/room/view_mapping.h"
#include "engine/value/value.h"

namespace {

// The pixel's value by Pixel_ToValue; the number 0 when it cannot be read.
void ReadPixel(RValue* result, int argc, RValue* args) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, 0.0);
    if (!GB_ArgCount(argc, 2)) return;
    const float x = Arg_GetFloat(args, 0), y = Arg_GetFloat(args, 1);
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e9f || std::fabs(y) > 1e9f) return;
    int32_t wx = 0, wy = 0;
    View_RoomToWindow(RoomDraw_State().currentView, x, y, &wx, &wy);
    int32_t width = 1, height = 1;
    uint32_t format = 6;
    uint8_t* pixel = GR_ReadScreenPixels(wx, wy, &width, &height, &format);
    if (pixel == nullptr) return;
    Pixel_ToValue(result, pixel, format);
    MemoryManager::Free(pixel);
}

BUILTIN(F_DrawGetPixelExt) {
    ReadPixel(result, argc, args);
}

// The colour without its alpha; of a floating-point pixel, red, green and blue.
BUILTIN(F_DrawGetPixel) {
    ReadPixel(result, argc, args);
    if (RValue_Kind(result) == VALUE_REAL) {
        const double whole = std::trunc(result->real);
        result->real = static_cast<double>(static_cast<int64_t>(whole) & 0xFFFFFF);
    } else if (RValue_ArrayLength(result) > 3) {
        Array_Resize(result->arr, 3);
    }
}

}  // namespace

void DrawBuiltins_RegisterPixelReads() {
    static const BuiltinEntry kEntries[] = {
        {"draw_getpixel", F_DrawGetPixel, 2},
        {"draw_getpixel_ext", F_DrawGetPixelExt, 2},
    };
    RegisterBuiltins(kEntries);
}
