// screen_save and screen_save_part.
#include <algorithm>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/console.h"
#include "engine/core/window_record.h"
#include "engine/core/error.h"
#include "engine/graphics/image_encode.h"
#include "engine/graphics/matrix_builtins.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/surface.h"
#include "engine/memory/memory_manager.h"
#include "engine/room/view_mapping.h"
#include "engine/value/value.h"
#include "platform/window/window_system.h"

namespace {

// The game window's client size; 0 without a window.
WindowRect ClientRect() {
    WindowRect rect{0, 0, 0, 0};
    // The window system is asked for its size only once a window has been created; a failed query
    // yields zeros, not whatever was left in rect.
    if (!Window_State().created || !WindowSystem_Get().GetClientRect(&rect)) return WindowRect{0, 0, 0, 0};
    return rect;
}
int32_t ClientWidth() { return ClientRect().w; }
int32_t ClientHeight() { return ClientRect().h; }

constexpr uint32_t kFormatRGBA8 = 6;

// The pixels read back from the screen target as a PNG file; `message` names
// the builtin for a screen in another format.
void SaveScreenRect(const char* name, int32_t x, int32_t y, int32_t width, int32_t height, const char* message) {
    // Width, height and format go in by address, so the readback can change them; the code below
    // works with the values it leaves behind.
    uint32_t format = kFormatRGBA8;
    uint8_t* pixels = GR_ReadScreenPixels(x, y, &width, &height, &format);
    if (pixels == nullptr) return;
    if (format != kFormatRGBA8) {
        // The pixel buffer is this function's to release, here and after the save.
        MemoryManager::Free(pixels);
        ReportError(message, Surface_FormatName(format));
        return;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Byte 3 of each four-byte pixel is alpha. Setting it to 255 makes the PNG opaque whatever
    // alpha the screen target held.
    for (size_t i = 0; i < count; ++i) pixels[i * 4 + 3] = 255;
    Image_SavePNG(name, pixels, width, height);
    MemoryManager::Free(pixels);
}

BUILTIN(F_ScreenSave) {
    const char* name = Arg_GetString(args, 0);
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    View_GetAppSurfaceRect(&left, &top, &right, &bottom);
    const int32_t width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) return;
    SaveScreenRect(name, left, top, width, height,
                   "screen_save() trying to save screen from surface with unsupported format %s");
}

BUILTIN(F_ScreenSavePart) {
    const char* name = Arg_GetString(args, 0);
    // Held in 64 bits so that the sums and differences below cannot overflow on extreme 32-bit
    // arguments.
    int64_t x = Arg_GetInt32(args, 1), y = Arg_GetInt32(args, 2);
    int64_t width = Arg_GetInt32(args, 3), height = Arg_GetInt32(args, 4);
    // A negative origin is cut off, not shifted: x = -10 with width 100 becomes x = 0 with width
    // 90, which keeps the right edge at 90.
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    // With a client 640 wide, x = 600 and width 100 leave 40. Without a window the limit is zero
    // or less, so the next test returns before any readback.
    width = std::min<int64_t>(width, ClientWidth() - x);
    height = std::min<int64_t>(height, ClientHeight() - y);
    if (width <= 0 || height <= 0) return;
    SaveScreenRect(name, static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(width),
                   static_cast<int32_t>(height),
                   "screen_save_part() trying to save screen from surface with unsupported format %s");
}

}  // namespace

void ScreenCapture_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"screen_save", F_ScreenSave, 1},
        {"screen_save_part", F_ScreenSavePart, 5},
    };
    RegisterBuiltins(kEntries);
}
