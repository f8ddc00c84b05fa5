// The script-visible surface builtins: creation, freeing, resizing, the
// target stack, pixel reads, saving as PNG and copying between surfaces.
#include <algorithm>
#include <cstring>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/debugger_message.h"
#include "engine/core/error.h"
#include "engine/graphics/graphics_builtins.h"
#include "engine/graphics/image_encode.h"
#include "engine/graphics/matrix_builtins.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/render_state.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture_table.h"
#include "engine/memory/memory_manager.h"
#include "engine/draw/room_draw.h"
#include "engine/value/value.h"

namespace {

// Script calls reach the F_ functions here, which read their values from args, check ids and sizes
// where needed and leave the answer in result. Pixel reads and PNG saves go through
// GR_Texture_ReadPixelsEx, whose buffer belongs to this code and is given back with
// MemoryManager::Free. The target builtins and the copies share one target stack, so a successful
// push needs a matching pop, and a surface on that stack is refused by the free builtin. Resizing
// the application surface only records a request in the room drawing state.
// Surface_RegisterBuiltins ties the functions to their script names.
constexpr uint32_t kFormatRGBA8 = 6;
// Largest width or height a resize accepts, inclusive. Creation does not test against it.
constexpr int32_t kMaxResize = 8192;

// Goes from surface id to texture handle to table entry; null when the table has no entry for the
// handle, so an existing surface can still yield a null texture.
GpuTexture* SurfaceTexture(int32_t id) {
    const TextureEntry* entry = GR_Texture_Find(Surface_GetTexture(id));
    return entry != nullptr ? entry->texture : nullptr;
}

// Widens an IEEE half float.
float HalfToFloat(uint16_t half) {
    // Moves the sign from bit 15 to bit 31, where a 32-bit float keeps it.
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    const uint32_t exponent = (half >> 10) & 0x1Fu;
    uint32_t mantissa = half & 0x3FFu;
    uint32_t bits = 0;
    // Infinity and NaN: the float exponent is set to all ones too, and the kept mantissa bits
    // preserve the difference between the two.
    if (exponent == 0x1F) {
        bits = sign | 0x7F800000u | (mantissa << 13);
    } else if (exponent != 0) {
        // The exponent bias changes from 15 to 127, hence 112. For 0x3C00 the exponent is 15,
        // which becomes 127 with a zero mantissa, giving 1.0.
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    } else if (mantissa != 0) {
        int32_t e = 113;
        // A subnormal half has no implied leading one, so the mantissa is shifted until bit 10 is
        // set and the exponent drops by one per shift. For 0x0001 that takes ten shifts, e ends at
        // 103 and the value is 2^-24. The loop ends only because the mantissa is known to be
        // nonzero here.
        while ((mantissa & 0x400u) == 0) {
            mantissa <<= 1;
            --e;
        }
        // The mask drops the bit just shifted into place, since a normal float implies it.
        bits = sign | (static_cast<uint32_t>(e) << 23) | ((mantissa & 0x3FFu) << 13);
    } else {
        bits = sign;
    }
    float value;
    // Copying the bytes reinterprets the bits without breaking the aliasing rules, which a pointer
    // cast would do.
    std::memcpy(&value, &bits, 4);
    return value;
}

template <class T>
T Load(const uint8_t* p) {
    T value;
    // Reads through memcpy because p is a byte pointer with no promise of alignment for T.
    std::memcpy(&value, p, sizeof(T));
    return value;
}

// One surface pixel as a script value; false for a format without conversion.
bool PixelToValue(RValue* result, const uint8_t* pixel, uint32_t format) {
    // Formats 9, 10, 14 and 15 fill this and return a four-element array; the one-channel formats
    // 9 and 10 leave the last three at zero. The other handled formats return a single number
    // directly.
    double values[4] = {0, 0, 0, 0};
    switch (format) {
        case 6: RValue_InitReal(result, Load<uint32_t>(pixel)); return true;
        case 11: {
            const uint32_t word = Load<uint16_t>(pixel);
            uint32_t c[4];
            // Widens each 4-bit channel to 8 bits by a factor of 17, so 0 stays 0 and 15 becomes
            // 255.
            for (int k = 0; k < 4; ++k) c[k] = std::min<uint32_t>(((word >> (4 * k)) & 0xFu) * 255u / 15u, 255u);
            // The lowest nibble lands in bits 16 to 23, the next in 8 to 15, the third in 0 to 7
            // and the top one in 24 to 31. The word 0x1234 becomes 0x11443322.
            RValue_InitReal(result, static_cast<double>((c[3] << 24) | (c[0] << 16) | (c[1] << 8) | c[2]));
            return true;
        }
        case 12: RValue_InitReal(result, pixel[0]); return true;
        case 13: RValue_InitReal(result, Load<uint16_t>(pixel)); return true;
        case 9: values[0] = HalfToFloat(Load<uint16_t>(pixel)); break;
        case 10: values[0] = Load<float>(pixel); break;
        case 14:
            for (int k = 0; k < 4; ++k) values[k] = HalfToFloat(Load<uint16_t>(pixel + 2 * k));
            break;
        case 15:
            for (int k = 0; k < 4; ++k) values[k] = Load<float>(pixel + 4 * k);
            break;
        // The result still holds a number here; the caller turns the false into an error message.
        default: RValue_InitReal(result, 0.0); return false;
    }
    RValue_SetRealArray(result, 4, values);
    return true;
}

// --- creation, freeing, sizes ----------------------------------------------------------

BUILTIN(F_SurfaceCreate) {
    // Set first so that the early returns below hand -1 to the script instead of an id.
    RValue_InitReal(result, -1.0);
    // The builtin is registered for any argument count, so argc is tested before each read. A
    // missing size counts as 0 and is rejected below.
    const int32_t width = argc > 0 ? Arg_GetInt32(args, 0) : 0;
    const int32_t height = argc > 1 ? Arg_GetInt32(args, 1) : 0;
    if (width <= 0 || height <= 0) {
        ReportError("Can't create a surface with either a width or height with a value less than or equal to zero");
        return;
    }
    uint32_t format = kFormatRGBA8;
    if (argc > 2) {
        format = static_cast<uint32_t>(Arg_GetInt32(args, 2));
        // Validity is tested before device support, so the support query only sees known format
        // numbers and the two failures get different messages.
        if (!Surface_IsValidFormat(format)) {
            ReportError("Surface can't be created with format %d\n", static_cast<int32_t>(format));
            return;
        }
        if (!GR_Gpu_CheckFormatSupport(format)) {
            ReportError("Platform doesn't support surface created with format %d\n", static_cast<int32_t>(format));
            return;
        }
    }
    const int32_t id = Surface_Create(width, height, -1, format);
    RValue_InitReal(result, id);
    Core_DebuggerMessage(DEBUGGER_MESSAGE_GRAPHICS, "Create %ix%i surface (id %i)", width, height, id);
}

BUILTIN(F_SurfaceCreateExt) {
    RValue_InitReal(result, -1.0);
    ReportError("surface_create_ext() not supported");
}

// A negative id is ignored without a message. A surface still on the target stack is refused,
// because drawing would otherwise go on with a freed target.
BUILTIN(F_SurfaceFree) {
    const int32_t id = Arg_GetInt32(args, 0);
    if (id < 0) return;
    if (Surface_IsOnStack(id)) {
        ReportError(
            "Surface in use via surface_set_target(). It can not be freed until it has been removed from the surface "
            "stack.");
        return;
    }
    Surface_Free(id, false);
    Core_DebuggerMessage(DEBUGGER_MESSAGE_GRAPHICS, "Free surface (id %i)", id);
}

BUILTIN(F_SurfaceResize) {
    const int32_t id = Arg_GetInt32(args, 0);
    const int32_t width = Arg_GetInt32(args, 1), height = Arg_GetInt32(args, 2);
    // These limits are tested before the application surface is singled out, so they bind it as
    // well.
    if (width < 1 || height < 1 || width > kMaxResize || height > kMaxResize) {
        ReportError("Invalid surface dimensions");
        return;
    }
    // Handled ahead of the existence test, so a request is accepted even at a moment when the
    // application surface does not exist. The script gets 1 although the size has not changed yet.
    if (id == Surface_ApplicationId()) {
        // The room drawing re-creates the application surface at this size.
        RoomDrawState& s = RoomDraw_State();
        // Requested and pending sizes are set together with the flag below; keep them in step when
        // editing.
        s.appSurfaceRequestedWidth = s.appSurfacePendingWidth = width;
        s.appSurfaceRequestedHeight = s.appSurfacePendingHeight = height;
        s.appSurfaceResizePending = true;
        RValue_InitReal(result, 1.0);
        return;
    }
    if (!Surface_Exists(id)) {
        ReportError("Surface does not exist");
        return;
    }
    // A failed resize returns without a message and without writing 1 to the result.
    if (!Surface_Resize(id, width, height)) return;
    RValue_InitReal(result, 1.0);
    Core_DebuggerMessage(DEBUGGER_MESSAGE_GRAPHICS, "Resize surface to %ix%i (id %i)", width, height, id);
}

BUILTIN(F_SurfaceExists) {
    RValue_InitReal(result, Surface_Exists(Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
}

BUILTIN(F_SurfaceGetWidth) {
    RValue_InitReal(result, Surface_GetWidth(Arg_GetInt32(args, 0)));
}

BUILTIN(F_SurfaceGetHeight) {
    RValue_InitReal(result, Surface_GetHeight(Arg_GetInt32(args, 0)));
}

BUILTIN(F_SurfaceGetFormat) {
    RValue_InitReal(result, static_cast<int32_t>(Surface_GetFormat(Arg_GetInt32(args, 0))));
}

BUILTIN(F_SurfaceGetTexture) {
    // The script receives the raw texture handle as a pointer value, not a surface id.
    const intptr_t texture = Surface_GetTexture(Arg_GetInt32(args, 0));
    RValue_InitPtr(result, reinterpret_cast<void*>(texture));
}

BUILTIN(F_SurfaceFormatIsSupported) {
    const uint32_t format = static_cast<uint32_t>(Arg_GetInt32(args, 0));
    // Applies the same two tests as surface_create in the same order, so a 1 here means the format
    // argument would pass there.
    RValue_InitReal(result, Surface_IsValidFormat(format) && GR_Gpu_CheckFormatSupport(format) ? 1.0 : 0.0);
}

// --- targets ------------------------------------------------------------------------------

BUILTIN(F_SurfaceGetTarget) {
    RValue_InitReal(result, Surface_GetTarget());
}

BUILTIN(F_SurfaceGetTargetExt) {
    RValue_InitReal(result, Surface_GetTargetExt(Arg_GetInt32(args, 0)));
}

BUILTIN(F_SurfaceSetTarget) {
    // Always uses slot 0; the ext form takes the slot from the script. The result tells whether
    // the push worked, and only a push that worked should be balanced by surface_reset_target.
    RValue_InitReal(result, Surface_PushTarget(0, Arg_GetInt32(args, 0)) ? 1.0 : 0.0);
}

BUILTIN(F_SurfaceSetTargetExt) {
    const int32_t slot = Arg_GetInt32(args, 0);
    RValue_InitReal(result, Surface_PushTarget(slot, Arg_GetInt32(args, 1)) ? 1.0 : 0.0);
}

BUILTIN(F_SurfaceResetTarget) {
    RValue_InitReal(result, Surface_PopTarget() ? 1.0 : 0.0);
}

BUILTIN(F_SurfaceDepthDisable) {
    // The script speaks of disabling and the engine stores enabling, so the value is inverted here
    // and again in the getter below.
    Surface_SetDepthEnabled(!Arg_GetBool(args, 0));
}

BUILTIN(F_SurfaceGetDepthDisable) {
    RValue_InitReal(result, Surface_DepthEnabled() ? 0.0 : 1.0);
}

// --- pixels ---------------------------------------------------------------------------------

void GetPixel(RValue* result, RValue* args) {
    // A missing surface or a failed read leaves this 0 as the answer.
    RValue_InitReal(result, 0.0);
    const int32_t id = Arg_GetInt32(args, 0);
    const int32_t x = Arg_GetInt32(args, 1), y = Arg_GetInt32(args, 2);
    if (!Surface_Exists(id)) {
        ReportError("Trying to use non-existing surface.");
        return;
    }
    const uint32_t format = Surface_GetFormat(id);
    // Reads a single pixel into a buffer owned by this function. The coordinates go to the reader
    // as given, with no clamping on this side.
    uint8_t* pixel = GR_Texture_ReadPixelsEx(SurfaceTexture(id), x, y, 1, 1);
    if (pixel == nullptr) return;
    const bool converted = PixelToValue(result, pixel, format);
    // Freed before the error report, so the release does not depend on whether ReportError
    // returns.
    MemoryManager::Free(pixel);
    if (!converted) {
        ReportError("F_SurfaceGetPixelExt trying to get pixel from surface with unsupported format %s",
                    Surface_FormatName(format));
    }
}

BUILTIN(F_SurfaceGetPixelExt) { GetPixel(result, args); }

BUILTIN(F_SurfaceGetPixel) {
    GetPixel(result, args);
    if (RValue_Kind(result) == VALUE_REAL) {
        // Drops the top eight bits, where alpha sits in the packed colours: 0x11443322 becomes
        // 0x443322. The 8-bit and 16-bit single values fit below the mask and pass unchanged.
        RValue_InitReal(result, static_cast<double>(static_cast<uint32_t>(result->real) & 0xFFFFFFu));
    } else if (RValue_Kind(result) == VALUE_ARRAY && result->arr != nullptr) {
        // Array results lose their fourth element in the same way. Taking the minimum means a
        // shorter array is never grown.
        Array_Resize(result->arr, std::min(result->arr->m_length, 3));
    }
}

// Reads the rectangle of an rgba8unorm surface and writes it as a PNG file.
void SaveSurface(int32_t id, const char* name, int32_t x, int32_t y, int32_t width, int32_t height,
                 const char* formatMessage) {
    if (!Surface_Exists(id)) {
        ReportError("Trying to use non-existing surface.");
        return;
    }
    const uint32_t format = Surface_GetFormat(id);
    if (format != kFormatRGBA8) {
        // The caller supplies the format string, which must hold exactly two %s places: the actual
        // format, then the required one.
        ReportError(formatMessage, Surface_FormatName(format), Surface_FormatName(kFormatRGBA8));
        return;
    }
    // Only the part inside the surface is read and saved.
    const int32_t left = std::max(x, 0), top = std::max(y, 0);
    // The sum is made in 64 bits because x + width can exceed int32 when both come from a script.
    // On a surface 100 wide, x = -10 with width 50 gives left 0 and right 40, so 40 columns are
    // saved.
    const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + width, Surface_GetWidth(id));
    const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + height, Surface_GetHeight(id));
    // A rectangle wholly outside the surface, or one with a zero or negative size, writes no file
    // and reports nothing.
    if (right <= left || bottom <= top) return;
    const int32_t w = static_cast<int32_t>(right - left), h = static_cast<int32_t>(bottom - top);
    uint8_t* pixels = GR_Texture_ReadPixelsEx(SurfaceTexture(id), left, top, w, h);
    if (pixels == nullptr) return;
    Image_SavePNG(name, pixels, w, h);
    MemoryManager::Free(pixels);
}

BUILTIN(F_SurfaceSave) {
    const int32_t id = Arg_GetInt32(args, 0);
    const char* name = Arg_GetString(args, 1);
    // The sizes are read before the id is checked, but SaveSurface tests existence before it uses
    // them.
    SaveSurface(id, name, 0, 0, Surface_GetWidth(id), Surface_GetHeight(id),
                "F_SurfaceSave: surface format is %s but must be %s");
}

BUILTIN(F_SurfaceSavePart) {
    const int32_t id = Arg_GetInt32(args, 0);
    const char* name = Arg_GetString(args, 1);
    SaveSurface(id, name, Arg_GetInt32(args, 2), Arg_GetInt32(args, 3), Arg_GetInt32(args, 4), Arg_GetInt32(args, 5),
                "F_SurfaceSavePart: surface format is %s but must be %s");
}

// --- copies ----------------------------------------------------------------------------------

void CopyPart(int32_t destination, float x, float y, int32_t source, float left, float top, float width,
              float height) {
    // The destination becomes the slot 0 target for the copy. If the push fails, nothing has been
    // changed yet and there is nothing to undo.
    if (!Surface_PushTarget(0, destination)) return;
    RenderStateManager& states = GR_RenderStates();
    states.SaveStates();
    // With blending off, source pixels replace what is there, alpha included, instead of being
    // mixed in; with the depth test off, stored depth cannot reject them.
    states.SetRenderState(RS_ALPHABLENDENABLE, 0);
    states.SetRenderState(RS_ZTESTENABLE, 0);
    GR_Texture_CopyRegion(SurfaceTexture(destination), x, y, SurfaceTexture(source), left, top, width, height);
    // Undoes the two state changes before the target is popped. An early return added between
    // SaveStates and here would leave both the states and the target stack unbalanced.
    states.RestoreStates(false);
    Surface_PopTarget();
}

BUILTIN(F_SurfaceCopy) {
    const int32_t destination = Arg_GetInt32(args, 0);
    const float x = Arg_GetFloat(args, 1), y = Arg_GetFloat(args, 2);
    const int32_t source = Arg_GetInt32(args, 3);
    // Both ids are checked before CopyPart, which itself only learns of trouble through the push
    // and knows nothing of the source.
    if (!Surface_Exists(destination) || !Surface_Exists(source)) {
        ReportError("Trying to use non-existing surface.");
        return;
    }
    CopyPart(destination, x, y, source, 0.0f, 0.0f, static_cast<float>(Surface_GetWidth(source)),
             static_cast<float>(Surface_GetHeight(source)));
}

// Arguments 4 to 7 give the source rectangle, passed on without clipping to the source size.
BUILTIN(F_SurfaceCopyPart) {
    const int32_t destination = Arg_GetInt32(args, 0);
    const float x = Arg_GetFloat(args, 1), y = Arg_GetFloat(args, 2);
    const int32_t source = Arg_GetInt32(args, 3);
    const float left = Arg_GetFloat(args, 4), top = Arg_GetFloat(args, 5);
    const float width = Arg_GetFloat(args, 6), height = Arg_GetFloat(args, 7);
    if (!Surface_Exists(destination) || !Surface_Exists(source)) {
        ReportError("Trying to use non-existing surface.");
        return;
    }
    CopyPart(destination, x, y, source, left, top, width, height);
}

}  // namespace

void Surface_RegisterBuiltins() {
    // Each row holds the script name, the function and its argument count. The count has to cover
    // the highest index the function reads: surface_copy_part reads up to index 7, so it declares
    // 8. Only surface_create takes any count, and it checks argc itself.
    static const BuiltinEntry kEntries[] = {
        {"surface_create", F_SurfaceCreate, FUNCTION_ARGS_ANY},
        {"surface_create_ext", F_SurfaceCreateExt, 3},
        {"surface_format_is_supported", F_SurfaceFormatIsSupported, 1},
        {"surface_get_format", F_SurfaceGetFormat, 1},
        {"surface_resize", F_SurfaceResize, 3},
        {"surface_free", F_SurfaceFree, 1},
        {"surface_exists", F_SurfaceExists, 1},
        {"surface_get_width", F_SurfaceGetWidth, 1},
        {"surface_get_height", F_SurfaceGetHeight, 1},
        {"surface_get_texture", F_SurfaceGetTexture, 1},
        {"surface_get_target", F_SurfaceGetTarget, 0},
        {"surface_set_target", F_SurfaceSetTarget, 1},
        {"surface_get_target_ext", F_SurfaceGetTargetExt, 1},
        {"surface_set_target_ext", F_SurfaceSetTargetExt, 2},
        {"surface_reset_target", F_SurfaceResetTarget, 0},
        {"surface_depth_disable", F_SurfaceDepthDisable, 1},
        {"surface_get_depth_disable", F_SurfaceGetDepthDisable, 0},
        {"surface_save", F_SurfaceSave, 2},
        {"surface_save_part", F_SurfaceSavePart, 6},
        {"surface_getpixel", F_SurfaceGetPixel, 3},
        {"surface_getpixel_ext", F_SurfaceGetPixelExt, 3},
        {"surface_copy", F_SurfaceCopy, 4},
        {"surface_copy_part", F_SurfaceCopyPart, 8},
    };
    RegisterBuiltins(kEntries);
}
