// A 1280 x 720 graphics device on the recording back end (rings off) with a
// 1024 x 1024 page texture, for benchmarks of the drawing path's CPU cost.
#pragma once

#include <cstdint>

#include "engine/assets/skeleton_instance.h"
#include "engine/draw/sprite_draw.h"
#include "engine/graphics/device.h"
#include "engine/graphics/graphics_state.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_table.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "platform/gpu/recording/recording_gpu.h"

class RecordingDrawScope {
public:
    RecordingDrawScope() {
        m_recording.Recorder().SetCallRingSize(0);
        m_recording.Recorder().SetDrawRingSize(0);
        // Only the device goes: the running game's shaders and textures stay,
        // and its sprites still draw their own pages.
        GR_Display().maxWidth = 1280;
        GR_Display().maxHeight = 720;
        ok = GR_Gpu_SwitchDevice(nullptr, 1280, 720, 0) && GR_Gpu_Device() != nullptr;
        page = GR_Texture_CreateEmpty(1024, 1024, false, 6);
        GR_SetView2D(0, 0, 1280, 720, 0);
    }
    ~RecordingDrawScope() {
        Skeleton_SetDrawingInstance(nullptr);
        Graphics_ResetState();
    }
    // The end of a frame's drawing, as the frame's close does it: the batch
    // drawn and the frame counted, so vertex buffers filled in this frame can
    // be filled again from the next one.
    static void EndFrame() {
        VertexBuilder_Flush();
        VertexBuilder_EndFrame();
    }
    // Draw calls the device has recorded so far.
    uint64_t Draws() { return m_recording.Recorder().CallCount(GpuCall::Draw); }
    RecordingDrawScope(const RecordingDrawScope&) = delete;
    RecordingDrawScope& operator=(const RecordingDrawScope&) = delete;

    bool ok = false;
    int32_t page = 0;  // the page texture

private:
    GpuRecordingScope m_recording;
};
