// The video_* builtins over the video player, and video_draw's surface.
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/file_areas.h"
#include "engine/graphics/readback.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/texture_table.h"
#include "engine/host/host_state.h"
#include "engine/host/os_builtins.h"
#include "engine/host/video_player.h"
#include "engine/value/value.h"

namespace {

// Binds the video_* builtins to the video player. Most of them forward one call and return its
// value or 0. video_draw does the real work: it copies the current frame into a pixel buffer,
// uploads that to a surface it owns and returns the surface's id. Surface, buffer and size are
// kept together in the shared HostState between calls and are rebuilt when the video's size
// changes.
constexpr uint32_t kSurfaceRgba8 = 6;

// Game code can free the surface by its id, so its existence is checked first. Resetting the whole
// record drops the pixel buffer and the remembered size along with the id.
void FreeDrawSurface() {
    HostState::VideoDraw& draw = Host_State().videoDraw;
    if (draw.surface >= 0 && Surface_Exists(draw.surface)) Surface_Free(draw.surface, true);
    draw = HostState::VideoDraw{};
}

// Builds video_draw's three-element result: 0, the surface id and -1 for a frame, or three times
// -1 when there is none.
void SetTriple(RValue* result, double a, double b, double c) {
    RefArray* array = RValue_SetNewArray(result, 3);
    RValue_AssignReal(&array->m_elements[0], a);
    RValue_AssignReal(&array->m_elements[1], b);
    RValue_AssignReal(&array->m_elements[2], c);
}

// A surface made without a depth buffer whatever surface_depth_disable says.
int32_t CreateSurface(int32_t width, int32_t height) {
    // The depth switch is global, so it is saved and put back; otherwise every surface the game
    // creates later would lose its depth buffer.
    const bool depth = Surface_DepthEnabled();
    Surface_SetDepthEnabled(false);
    const int32_t id = Surface_Create(width, height, -1, kSurfaceRgba8);
    Surface_SetDepthEnabled(depth);
    return id;
}

BUILTIN(F_VideoDraw) {
    // A non-zero answer takes the path without a frame: the surface is given up and the result is
    // three times -1. Drawing goes on only when the answer is 0.
    if (Video_IsOpen() != 0) {
        FreeDrawSurface();
        SetTriple(result, -1, -1, -1);
        return;
    }
    HostState::VideoDraw& draw = Host_State().videoDraw;
    // Covers the first call and a surface the game has freed. The placeholder is 1 by 1 with 4
    // bytes, and the size of -1 makes any real video size count as a change below.
    if (draw.surface < 0 || !Surface_Exists(draw.surface)) {
        draw.surface = CreateSurface(1, 1);
        draw.buffer.assign(4, 0);
        draw.width = draw.height = -1;
    }
    const int32_t w = Video_GetWidth();
    const int32_t h = Video_GetHeight();
    // A size of zero or less is ignored, so the present surface stays in use until the player
    // knows the dimensions.
    if (w > 0 && h > 0 && (w != draw.width || h != draw.height)) {
        draw.width = w;
        draw.height = h;
        Surface_Free(draw.surface, true);
        draw.surface = CreateSurface(w, h);
        // The cast comes first so that the product is worked out in size_t and not in 32 bits: 640
        // by 360 gives 921600 bytes.
        draw.buffer.assign(static_cast<size_t>(w) * h * 4, 0);
    }
    // While the size is still -1 this gives 1 by 1, matching the placeholder's 4 bytes, so the
    // copy below cannot ask for more than the buffer holds.
    const int32_t sw = draw.width > 0 ? draw.width : 1;
    const int32_t sh = draw.height > 0 ? draw.height : 1;
    // Without a new frame the surface and buffer are kept for the next call; only the result
    // reports the failure.
    if (draw.surface < 0 || !Video_CopyFrame(draw.buffer.data(), sw, sh)) {
        SetTriple(result, -1, -1, -1);
        return;
    }
    GR_Texture_WritePixels(draw.buffer.data(), GR_Texture_GetGpu(Surface_GetTexture(draw.surface)), 0, 0, sw, sh);
    SetTriple(result, 0, draw.surface, -1);
}

BUILTIN(F_VideoOpen) {
    // Set before the player is called, so the builtin returns 0 whether or not the video opens.
    RValue_AssignReal(result, 0);
    const char* name = Arg_GetString(args, 0);
    std::string path;
    // A bundled file is opened by its mapped path; any other name, null included, goes to the
    // player unchanged.
    if (name != nullptr && OSFile_BundleExists(name) && OSFile_MapBundle(name, &path)) {
        Video_Open(path.c_str());
    } else {
        Video_Open(name);
    }
}

BUILTIN(F_VideoClose) {
    RValue_AssignReal(result, 0);
    Video_RequestClose();
}
BUILTIN(F_VideoPause) {
    RValue_AssignReal(result, 0);
    Video_Pause();
}
BUILTIN(F_VideoResume) {
    RValue_AssignReal(result, 0);
    Video_Resume();
}
BUILTIN(F_VideoEnableLoop) {
    RValue_AssignReal(result, 0);
    Video_SetLoop(Arg_GetReal(args, 0));
}
BUILTIN(F_VideoSeekTo) {
    RValue_AssignReal(result, 0);
    Video_SeekTo(Arg_GetReal(args, 0));
}
BUILTIN(F_VideoSetVolume) {
    RValue_AssignReal(result, 0);
    Video_SetVolume(Arg_GetReal(args, 0));
}
BUILTIN(F_VideoGetDuration) {
    RValue_AssignReal(result, Video_GetDuration());
}
BUILTIN(F_VideoGetPosition) {
    RValue_AssignReal(result, Video_GetPosition());
}
BUILTIN(F_VideoGetStatus) {
    RValue_AssignReal(result, Video_GetStatus());
}
BUILTIN(F_VideoGetFormat) {
    // A constant: the player is not asked.
    RValue_AssignReal(result, 0);
}
BUILTIN(F_VideoGetVolume) {
    RValue_AssignReal(result, Video_GetVolume());
}
BUILTIN(F_VideoIsLooping) {
    RValue_AssignReal(result, Video_IsLooping());
}

}  // namespace

// Gives code outside this file a way to release the surface, as the function doing it is local
// here.
void Video_FreeDrawSurface() { FreeDrawSurface(); }

void OS_RegisterVideoBuiltins() {
    // The last value is the argument count. The four entries with 1 are those that read argument
    // 0, so the two must be changed together.
    static const BuiltinEntry kEntries[] = {
        {"video_open", F_VideoOpen, 1},
        {"video_close", F_VideoClose, 0},
        {"video_draw", F_VideoDraw, 0},
        {"video_pause", F_VideoPause, 0},
        {"video_resume", F_VideoResume, 0},
        {"video_enable_loop", F_VideoEnableLoop, 1},
        {"video_seek_to", F_VideoSeekTo, 1},
        {"video_set_volume", F_VideoSetVolume, 1},
        {"video_get_duration", F_VideoGetDuration, 0},
        {"video_get_position", F_VideoGetPosition, 0},
        {"video_get_status", F_VideoGetStatus, 0},
        {"video_get_format", F_VideoGetFormat, 0},
        {"video_get_volume", F_VideoGetVolume, 0},
        {"video_is_looping", F_VideoIsLooping, 0},
    };
    RegisterBuiltins(kEntries);
}
