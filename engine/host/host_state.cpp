// The host area's one state record and its reset.
#include "engine/host/host_state.h"

#include "engine/core/frame_counters.h"
#include "engine/host/os_builtins.h"
#include "engine/host/video_player.h"
#include "engine/host/window_error_form.h"
#include "engine/host/window_state.h"

namespace {

// Holds the host area's single record and tears down what it refers to before resetting it.
HostState g_host;

}  // namespace

HostState& Host_State() { return g_host; }

void Host_ResetState() {
    Video_Shutdown();
    Video_FreeDrawSurface();
    Dialog_ResetQueue();
    if (Window_Exists()) Window_Destroy();
    Window_RemoveErrorForm();
    Run_FrameCounters() = FrameCounters{};
    // Comes last: overwriting sooner would lose the surface id and saved error form.
    g_host = HostState{};
}
