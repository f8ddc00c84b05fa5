// The per-frame gesture step.
#include "engine/input/gesture.h"

#include "engine/core/frame_settings.h"
#include "engine/object/object.h"
#include "engine/object/object_lists.h"

namespace {

struct GestureState {
    bool counted = false;
    int32_t handlers = 0;  // objects handling any gesture event
};

GestureState g_gestures;

int32_t CountHandlers() {
    int32_t total = 0;
    for (int32_t s = 0; s <= 12; ++s)
        total += ObjectLists_Count(EVENT_GESTURE, s) + ObjectLists_Count(EVENT_GESTURE, 64 + s);
    return total;
}

}  // namespace

void Gesture_Process() {
    if (!Run_FrameSettings().version2) return;
    if (!g_gestures.counted) {
        g_gestures.counted = true;
        g_gestures.handlers = CountHandlers();
    }
    if (g_gestures.handlers == 0) return;
    // Recognising taps, drags, flicks, pinches and rotations is not built
    // yet: no gesture event is raised.
}

void Gesture_Shutdown() {
    g_gestures = GestureState{};
    Gesture_Settings() = GestureSettings{};
}
