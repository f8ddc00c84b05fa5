// screen_save and screen_save_part, and the PNG file writer (libpng).
#include "engine/graphics/screen_capture.h"

#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/code/arg_readers.h"
#include "engine/code/error.h"
#include "engine/code/function_table.h"
#include "engine/debug/console.h"
#include "engine/graphics/matrix_builtins.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/surface.h"
#include "engine/host/os_builtins.h"
#include "engine/host/window_geometry.h"
#include "engine/memory/memory_manager.h"
#include "engine/room/view_mapping.h"
#include "engine/value/value.h"

namespace {

// Turns a rectangle of the screen into a PNG file for two script functions. Each handler works out
// a rectangle, from the application surface or from clipped script arguments, and hands it to
// SaveScreenRect, which reads the pixels back, makes them opaque and passes them to
// ScreenCapture_WritePNG. That writer does not depend on the screen: it takes any RGBA buffer,
// maps the script name to a path and lets EncodePNG fill a temporary file that is then renamed.
constexpr uint32_t kFormatRGBA8 = 6;

// Encodes into an open file; false on any libpng error.
bool EncodePNG(FILE* file, const uint8_t* rgba, int32_t width, int32_t height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        // Reached with png null or with png created but info missing; libpng accepts a pointer to
        // a null png here, so one call covers both.
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng's default error handler jumps back here, so this must precede the calls below that
    // can fail. png and info are not changed after this point, which keeps their values defined
    // after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int32_t y = 0; y < height; ++y) {
        // Rows are packed without padding, so row y starts at y * width * 4; the product is taken
        // in size_t because a large image would overflow 32 bits.
        png_write_row(png, const_cast<png_bytep>(rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The pixels read back from the screen target as a PNG file; `message` names
// the builtin for a screen in another format.
void SaveScreenRect(const char* name, int32_t x, int32_t y, int32_t width, int32_t height, const char* message) {
    uint32_t format = kFormatRGBA8;
    // Width, height and format go in by address and can come back changed, so the code below uses
    // the values as they stand after the call. The returned buffer belongs to this function.
    uint8_t* pixels = GR_ReadScreenPixels(x, y, &width, &height, &format);
    if (pixels == nullptr) return;
    if (format != kFormatRGBA8) {
        // Freed before the report, so the release does not depend on ReportError returning.
        MemoryManager::Free(pixels);
        ReportError(message, Surface_FormatName(format));
        return;
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Alpha in the screen target is left over from blending; forcing it to 255 keeps the saved
    // picture from having see-through areas.
    for (size_t i = 0; i < count; ++i) pixels[i * 4 + 3] = 255;
    ScreenCapture_WritePNG(name, pixels, width, height);
    MemoryManager::Free(pixels);
}

void F_ScreenSave(RValue*, ZMObjectBase*, ZMObjectBase*, int, RValue* args) {
    const char* name = Arg_GetString(args, 0);
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    View_GetAppSurfaceRect(&left, &top, &right, &bottom);
    const int32_t width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) return;
    SaveScreenRect(name, left, top, width, height,
                   "screen_save() trying to save screen from surface with unsupported format %s");
}

void F_ScreenSavePart(RValue*, ZMObjectBase*, ZMObjectBase*, int, RValue* args) {
    const char* name = Arg_GetString(args, 0);
    // Held in 64 bits so that adding a large negative position to the size, or subtracting it from
    // the client size, cannot overflow.
    int64_t x = Arg_GetInt32(args, 1), y = Arg_GetInt32(args, 2);
    int64_t width = Arg_GetInt32(args, 3), height = Arg_GetInt32(args, 4);
    // Cuts off the part left of the screen: x = -10 with width 100 becomes x = 0 with width 90.
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    // With a client width of 800, x = 750 and width 100 leave 50 columns. A start beyond the edge
    // gives a negative width, which the next test turns into no file at all.
    width = std::min<int64_t>(width, Window_GetClientWidth() - x);
    height = std::min<int64_t>(height, Window_GetClientHeight() - y);
    if (width <= 0 || height <= 0) return;
    SaveScreenRect(name, static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(width),
                   static_cast<int32_t>(height),
                   "screen_save_part() trying to save screen from surface with unsupported format %s");
}

}  // namespace

bool ScreenCapture_WritePNG(const char* name, const uint8_t* rgba, int32_t width, int32_t height) {
    std::string path;
    // The mapping comes last in the chain, so it runs just for a usable image and a non-null name,
    // and path is filled before anything below reads it.
    if (rgba == nullptr || width <= 0 || height <= 0 || name == nullptr || !OSFile_MapSave(name, &path)) {
        DebugConsole->Output("Unable to save image to \"%s\"\n", name != nullptr ? name : "");
        return false;
    }
    std::error_code error;
    const std::filesystem::path target(path);
    // The error code overload does not throw on a filesystem error; a folder that could not be
    // made shows up as a failing fopen below.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    // Placed in the target's own folder because rename cannot cross filesystems. The process id
    // keeps two running processes from sharing a temporary file.
    const std::string temporary = path + ".tmp" + std::to_string(static_cast<long>(getpid()));
    FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written = file != nullptr && EncodePNG(file, rgba, width, height);
    // Buffered data may reach the disk only at fclose, so a full disk can first show here; the
    // file must also be closed before the rename.
    if (file != nullptr && std::fclose(file) != 0) written = false;
    // rename replaces an existing file in one step, so a failed save leaves the earlier picture as
    // it was.
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) written = false;
    if (!written) {
        std::remove(temporary.c_str());
        DebugConsole->Output("Unable to save image to \"%s\"\n", name);
    }
    return written;
}

void ScreenCapture_RegisterBuiltins() {
    // The final numbers match the arguments the handlers read: index 0 alone, and indexes 0 to 4.
    RegisterBuiltinFunction("screen_save", F_ScreenSave, 1);
    RegisterBuiltinFunction("screen_save_part", F_ScreenSavePart, 5);
}
