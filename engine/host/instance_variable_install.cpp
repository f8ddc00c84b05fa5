// Fills InstanceVariable_Services() with the room's layers and depth list,
// the sprite table, the sequence and skeleton events and the frame timing.
// Entries already set (a test's stand-ins) are kept.
#include "engine/host/instance_variable_install.h"

#include "engine/assets/skeleton_instance.h"
#include "engine/assets/sprite.h"
#include "engine/core/seam_fill.h"
#include "engine/host/frame_step.h"
#include "engine/object/instance_variables.h"
#include "engine/room/layer.h"
#include "engine/sequence/sequence.h"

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
}
