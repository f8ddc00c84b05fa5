// The GIF builtins: recording surfaces into an animated GIF.
#include <cstdint>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/console.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture_table.h"
#include "engine/file/buffer.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/gif_writer.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/value.h"

namespace {

constexpr uint32_t kFormatRgba8 = 6;  // surface_rgba8unorm

void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// The table registers gif_open with an argument count of -1, and the body checks argc itself. The
// result is -1 until Gif_Open returns a GIF index, so an early return still gives the script a
// failure value.
BUILTIN(F_GifOpen) {
    SetReal(result, -1);
    if (argc < 2) {
        ReportError("gif_open: must specify dimensions for gif");
        return;
    }
    const bool hasBackground = argc > 2;
    SetReal(result, Gif_Open(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1), hasBackground,
                             hasBackground ? Arg_GetUint32(args, 2) : 0));
}

// Reads the whole surface back from the GPU and hands the pixels to Gif_AddFrame. Each early
// return leaves the -1 set at the top.
BUILTIN(F_GifAddSurface) {
    SetReal(result, -1);
    const int32_t gif = Arg_GetInt32(args, 0);
    const int32_t surface = Arg_GetInt32(args, 1);
    const int32_t delay = Arg_GetInt32(args, 2);
    // The origin counts only as a pair: with four arguments the lone x is ignored and both stay 0.
    const int32_t x = argc >= 5 ? Arg_GetInt32(args, 3) : 0;
    const int32_t y = argc >= 5 ? Arg_GetInt32(args, 4) : 0;
    const int32_t quality = argc >= 6 ? Arg_GetInt32(args, 5) : 2;
    if (!Surface_Exists(surface)) return;
    // Gif_AddFrame steps through the source four bytes per pixel and takes the first three as red,
    // green and blue, so other formats are refused.
    if (Surface_GetFormat(surface) != kFormatRgba8) {
        DebugConsole->Output("gif_add_surface - can't add surface with format %s, must be %s\n",
                             Surface_FormatName(Surface_GetFormat(surface)), Surface_FormatName(kFormatRgba8));
        return;
    }
    const int32_t width = Surface_GetWidth(surface);
    const int32_t height = Surface_GetHeight(surface);
    uint8_t* pixels = GR_Texture_ReadPixels(GR_Texture_GetGpu(Surface_GetTexture(surface)), 0, 0, width, height);
    if (pixels == nullptr) return;
    SetReal(result, Gif_AddFrame(gif, pixels, width, height, x, y, delay, quality));
    // The read-back block belongs to this function. Gif_AddFrame has already copied what it needs,
    // so the block is freed whether or not the frame was accepted.
    MemoryManager::Free(pixels);
}

// Finishing comes first and uses up the GIF: its index is free again even when the file cannot be
// written. The buffer from Gif_Finish serves only as a staging area and is freed on both outcomes.
BUILTIN(F_GifSave) {
    SetReal(result, -1);
    const int32_t buffer = Gif_Finish(Arg_GetInt32(args, 0));
    if (buffer < 0) return;
    IBuffer* bytes = Buffer_Get(buffer);
    const bool saved = bytes != nullptr && bytes->SaveToFile(Arg_GetString(args, 1), 0, -1);
    Buffer_Free(buffer);
    SetReal(result, saved ? 0 : -1);
}

// Here the script receives the buffer index and takes over the buffer; nothing in this function
// frees it.
BUILTIN(F_GifSaveBuffer) {
    SetReal(result, Gif_Finish(Arg_GetInt32(args, 0)));
}

}  // namespace

void Misc_RegisterGifBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"gif_open", F_GifOpen, -1},
        {"gif_add_surface", F_GifAddSurface, 3},
        {"gif_save", F_GifSave, 2},
        {"gif_save_buffer", F_GifSaveBuffer, 1},
    };
    RegisterBuiltins(kEntries);
}
