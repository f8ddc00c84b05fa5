// Fills InstanceVariable_Services() with the room's layers and depth list,
// the sprite table, the sequence and skeleton events, the frame timing and
// the device's multisample counts.
// Entries already set (a test's stand-ins) are kept.
#include "engine/host/instance_variable_install.h"

#include "engine/assets/skeleton_instance.h"
#include "engine/assets/sprite.h"
#include "engine/core/seam_fill.h"
#include "engine/graphics/device.h"
#include "engine/host/frame_step.h"
#include "engine/object/instance_variables.h"
#include "engine/room/layer.h"
#include "engine/sequence/sequence.h"
#include "platform/gpu/gpu_device.h"

namespace {

bool SpriteMetricsOf(int32_t sprite, SpriteMetrics* out) {
    if (!Sprite_Exists(sprite)) return false;
    const CSprite* data = Sprite_Data(sprite);
    *out = SpriteMetrics{data->width, data->height, data->xOrigin, data->yOrigin};
    return true;
}

// event_data: the map of the sequence event being delivered, else that of
// a skeletal animation event.
int32_t EventDataMap() {
    const int32_t map = Sequence_EventDataMap();
    return map >= 0 ? map : Skeleton_EventDataMap();
}

// display_aa: the sample counts (2, 4, 8, 16) the device can render the
// back-buffer format with; 0 without a device.
int32_t DisplayAAMask() {
    IGpuDevice* device = GR_Gpu_Device();
    if (device == nullptr) return 0;
    int32_t mask = 0;
    for (uint32_t count = 2; count <= 16; count *= 2) {
        uint32_t levels = 0;
        if (device->CheckMultisampleQualityLevels(GpuFormat::R8G8B8A8_Unorm, count, &levels) == GPU_OK && levels > 0) {
            mask |= static_cast<int32_t>(count);
        }
    }
    return mask;
}

}  // namespace

void InstanceVariable_Install() {
    InstanceVariableServices& s = InstanceVariable_Services();
    Seam_SetIfEmpty(s.queueDepthChange, Layer_QueueDepthChange);
    Seam_SetIfEmpty(s.frameDelta, Run_FrameDelta);
    Seam_SetIfEmpty(s.spriteMetrics, SpriteMetricsOf);
    Seam_SetIfEmpty(s.spriteCount, Sprite_SlotCount);
    Seam_SetIfEmpty(s.eventDataMap, EventDataMap);
    Seam_SetIfEmpty(s.layerIsStatic, Layer_IsStaticInCurrentRoom);
    Seam_SetIfEmpty(s.removeFromLayer, Layer_RemoveInstanceFromCurrentRoom);
    Seam_SetIfEmpty(s.addToLayer, Layer_AddInstanceInCurrentRoom);
    Seam_SetIfEmpty(s.displayAAMask, DisplayAAMask);
}
