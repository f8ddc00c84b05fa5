// The frame step, the event-pass order and the room-change handling.
#include "engine/audio/audio.h"
#include "engine/host/frame_step.h"

#include "engine/assets/texture_load_manager.h"
#include "engine/code/extension_bind.h"
#include "engine/core/console.h"
#include "engine/core/frame_settings.h"
#include "engine/core/debug_provider.h"
#include "engine/core/debugger_message.h"
#include "engine/core/frame_counters.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/core/room_change.h"
#include "engine/core/timing.h"
#include "engine/datafile/general_settings.h"
#include "engine/debug/debugger.h"
#include "engine/debug/profiler.h"
#include "engine/graphics/device.h"
#include "engine/draw/effects.h"
#include "engine/graphics/render_state.h"
#include "engine/draw/text_draw.h"
#include "engine/host/display_change.h"
#include "engine/host/frame_async.h"
#include "engine/host/frame_stand_in_provider.h"
#include "engine/host/frame_tick.h"
#include "engine/host/host_state.h"
#include "engine/host/video_player.h"
#include "engine/host/window_geometry.h"
#include "engine/host/window_state.h"
#include "engine/input/gamepad.h"
#include "engine/input/input_events.h"
#include "engine/input/keyboard_mouse_state.h"
#include "engine/input/io_update.h"
#include "engine/input/virtual_keys.h"
#include "engine/io/game_save.h"
#include "engine/net/socket_table.h"
#include "engine/net/wallpaper/wallpaper_link.h"
#include "engine/object/collision/collision_events.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/frame_passes.h"
#include "engine/object/instance.h"
#include "engine/object/object_lists.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_layers.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/draw/room_draw.h"
#include "engine/room/room_frame.h"
#include "engine/room/room_lifecycle.h"
#include "engine/sequence/sequence_install.h"
#include "engine/stdlib/time_source_tree.h"
#include "engine/value/gc.h"

namespace {

constexpr uint32_t kBarGarbageCollector = 0xFFFF0000u;
constexpr uint32_t kBarIO = 0xFF00FF00u;
constexpr uint32_t kBarUpdate = 0xFF0000FFu;
constexpr uint32_t kBarDraw = 0xFF00FFFFu;
constexpr uint32_t kBarScroll = 0xFF008080u;

// Opens an overlay bar for its lifetime.
class OverlayBar {
public:
    // The bar closes when the object leaves its scope, early returns included, so the scope's
    // braces decide what is measured.
    OverlayBar(const char* name, uint32_t colour) { Debug_Provider().OverlayBarBegin(colour, name); }
    ~OverlayBar() { Debug_Provider().OverlayBarEnd(); }
    OverlayBar(const OverlayBar&) = delete;
    OverlayBar& operator=(const OverlayBar&) = delete;
};

enum class PassWhen { Always, Version2, Timelines, NotDirectInputDisabled, NoPhysicsWorld, Wallpaper };

struct UpdatePass {
    void (*run)();
    PassWhen when;
    bool flushAfter;  // flush the deferred lists and stop on a room change
};

// The time sources' step by the frame's time.
void StepTimeSources() { TimeSource_UpdateAll(Run_FrameDelta()); }

// The layer effects' step, then the room's sequences.
void LayerEffectsAndSequences() {
    EffectsManager_Step(nullptr);
    Sequence_UpdateRoom();
}

// The event passes of a frame after the previous positions, in order.
constexpr UpdatePass kUpdatePasses[] = {
    {Room_AnimateCurrentLayers, PassWhen::Version2, false},
    {FramePass_BeginStep, PassWhen::Always, true},
    {Network_Poll, PassWhen::Always, true},
    {HandleTimelines, PassWhen::Timelines, true},
    {StepTimeSources, PassWhen::Always, true},
    {HandleAlarm, PassWhen::Always, true},
    {Event_KeyboardPass, PassWhen::Always, true},
    {Event_JoystickPass, PassWhen::NotDirectInputDisabled, true},
    {Event_MousePass, PassWhen::Always, true},
    {LayerEffectsAndSequences, PassWhen::Always, false},
    {FramePass_Step, PassWhen::Always, true},
    {Sequence_PostFrameSpriteEvents, PassWhen::Always, false},
    {FramePass_Motion, PassWhen::Always, true},
    {HandleOther, PassWhen::Always, true},
    {HandleAsyncQueue, PassWhen::Always, true},
    {HandleCollision, PassWhen::NoPhysicsWorld, true},
    {FramePass_EndStep, PassWhen::Always, true},
    {Particle_UpdateAll, PassWhen::Always, false},
    {WallpaperNetwork_Process, PassWhen::Wallpaper, false},
};

// anyTimeline is sampled before the first pass, so when no timeline was running then, one started
// in the begin step waits for the next frame. The other conditions are read when their pass is
// reached.
bool PassRuns(PassWhen when, bool anyTimeline) {
    switch (when) {
        case PassWhen::Always: return true;
        case PassWhen::Version2: return Run_FrameSettings().version2;
        case PassWhen::Timelines: return anyTimeline;
        case PassWhen::NotDirectInputDisabled: return !Process_Settings().directInputDisabled;
        case PassWhen::NoPhysicsWorld: return !Room_CurrentHasPhysicsWorld();
        case PassWhen::Wallpaper: return Process_Settings().wallpaperMode;
    }
    return false;
}

// The pause-while-inactive option is on and the game window has lost the focus.
bool PausedWhileInactive() {
    const WindowState& window = Window_State();
    // The created test matters: without it, a run that has no window, and so no focus, could count
    // as paused.
    return Options_Flag(OPTION_PAUSE_WHEN_INACTIVE) && window.created && !window.focus;
}

// At the game's end: the default cursor, fresh render states, an empty
// collision tree, no effects and the text state reset.
void GameEndReset() {
    Window_SetCursor(0);
    GR_RenderStates().Reset();
    CollisionTree_Reset();
    EffectsManager_Shutdown();
    Audio_StopAllNow();
    Text_ResetState();
}

void PreFrame() {
    const int64_t now = Timing_GetTimeUs();
    HostState::Frame& frame = Host_State().frame;
    // The time in microseconds since the previous call: 1000000 followed by 1016667 gives 16667. A
    // paused frame also passes through here, so the time spent paused does not pile up into one
    // large delta.
    Run_FrameCounters().frameDelta = now - frame.lastStepTime;
    frame.lastStepTime = now;
    { OverlayBar bar("Garbage Collector", kBarGarbageCollector); }
    GR_RenderStates().Flush();
    Game_LoadQueued();
}

// This also runs in a frame that is then cut short for lost focus, so input and the pause event
// stay up to date while the game is paused.
void InputPart() {
    OverlayBar bar("IO&Zumo", kBarIO);
    IO_Update();
    Run_UpdatePauseEvent();
}

// The state the draw part keeps moving in a frame that draws nothing.
void UndrawnPart() {
    // DrawPart normally frees these; without this call, destroyed instances would stay around for
    // as long as frames go undrawn.
    Room_FreeDestroyedInstances();
    Room_ScrollCurrentBackgrounds();
    Run_FlushDeferred();
}

void DrawPart() {
    {
        OverlayBar bar("Draw", kBarDraw);
        TextureLoadManager_Get()->Update();
        Room_FreeDestroyedInstances();
        // With automatic drawing off, only the room's own drawing is left out: backgrounds still
        // scroll, the video still updates and the frame still counts as drawn.
        if (Run_FrameSettings().automaticDrawing) {
            DrawRoom();
            Run_FlushDeferred();
        }
    }
    OverlayBar bar("Scroll", kBarScroll);
    Room_ScrollCurrentBackgrounds();
    Video_Update();
    Run_FlushDeferred();
    ++Run_FrameCounters().drawnFrames;
}

void CollectPart() {
    OverlayBar bar("Garbage Collector", kBarGarbageCollector);
    GC_Update(-1);
}

void FrameStepParts() {
    IFrameStandInProvider& standIn = FrameStandIn_Provider();
    if (standIn.Active()) {
        standIn.Step();
        return;
    }
    PreFrame();
    InputPart();
    // A paused frame ends here, with no update, drawing or collection.
    if (PausedWhileInactive()) return;
    Run_Update();
    // A room that is about to be left is not drawn again.
    if (Run_GetNewRoom() != ROOM_CHANGE_NONE) return;
    DrawPart();
    // Drawing runs game events too, and these can ask for a room change, so the code is tested a
    // second time.
    if (Run_GetNewRoom() == ROOM_CHANGE_NONE) CollectPart();
}

}  // namespace

void Run_FrameStepWithoutDraw() {
    if (FrameStandIn_Provider().Active()) return;
    PreFrame();
    InputPart();
    if (!PausedWhileInactive()) {
        Run_Update();
        if (Run_GetNewRoom() == ROOM_CHANGE_NONE) UndrawnPart();
        if (Run_GetNewRoom() == ROOM_CHANGE_NONE) CollectPart();
    }
    Network_FlushSends();
}

void Run_FrameStep() {
    FrameStepParts();
    // The packets the frame's events sent go out together.
    Network_FlushSends();
}

void Run_Update() {
    OverlayBar bar("Update", kBarUpdate);
    // The positions are stored before any pass can move an instance, so they are those from the
    // start of the update.
    FramePass_RememberPositions();
    const bool anyTimeline = FramePass_AnyTimelineRunning();
    for (const UpdatePass& pass : kUpdatePasses) {
        if (!PassRuns(pass.when, anyTimeline)) continue;
        pass.run();
        // The flush comes before the room test, so changes queued by a pass are applied even when
        // that pass also ends the update. If the begin step asks for room 3, its changes are
        // flushed and the remaining passes are skipped. A pass without the flag leaves its
        // changes, and any room change, to the next pass that has it, or to the code after the
        // update.
        if (pass.flushAfter) {
            Run_FlushDeferred();
            if (Run_GetNewRoom() != ROOM_CHANGE_NONE) return;
        }
    }
}

// Called between passes and after drawing, so that each flushed pass hands its activations, object
// changes and depths to the next one already applied.
void Run_FlushDeferred() {
    Room_ApplyPendingActivation();
    Instance_ApplyObjectChanges();
    Layer_FlushDepthChanges();
    ParticleSystem_ApplyDepths();
    Audio_ApplyMixerChanges();
    Audio_ServiceOggOnMainThread();
}

// Returns true only when the main loop is to end; a restart or a room switch is completed here and
// returns false.
bool Run_HandleRoomChange() {
    const int32_t code = Run_GetNewRoom();
    if (code == ROOM_CHANGE_NONE) return false;
    if (code == ROOM_CHANGE_END_GAME || code == ROOM_CHANGE_FATAL_ERROR) {
        Process_State().running = false;
        return true;
    }
    if (code == ROOM_CHANGE_RESTART_GAME) {
        // The restart code is still set when Run_StartGame reads it, and there it means the first
        // room. Run_StartRoom then clears it.
        Run_EndGame();
        Gamepad_PostDiscoveredAll();
        Debug_RearmBreakpoints();
        Run_StartGame();
        return false;
    }
    if (code >= 0) {
        SwitchRoom(code);
        return false;
    }
    // Any other negative code names no room: it is dropped.
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    return false;
}

void Run_Start() {
    ProcessState& state = Process_State();
    // A game that is already running is not started a second time; only the timing and the
    // debugger wait are set up again.
    if (!state.running) {
        state.running = true;
        Run_StartGame();
    }
    Run_FrameSettings().waitForDebugger = false;
    Run_ResetFrameTiming();
    Runner_ProcessMessages();
    ReleaseConsole->Output("**********************************.\n");
    ReleaseConsole->Output("Entering main loop.\n");
    ReleaseConsole->Output("**********************************.\n");
    // Taken after the game has started, so the first frame's delta does not include the loading
    // time.
    Host_State().frame.lastStepTime = Timing_GetTimeUs();
    Profiler_StartRun();
    if (Debug_IsWaiting()) {
        Run_FrameSettings().waitForDebugger = true;
        ReleaseConsole->Output("...Waiting for debugger to connect...\n");
    }
}

void Run_StartGame() {
    EffectsManager_Init();
    ObjectLists_Build();
    ReleaseConsole->Output("Done g_EffectsManager.Init()\n");
    ReleaseConsole->Output("Done RenderStateManager\n");
    ReleaseConsole->Output("Done ObjectLists\n");
    if (!Extension_Initialize()) return;
    Room_SizeRunRoomTable();
    if (Room_HasCarried()) {
        ReleaseConsole->Output("Doing Persistent Instances\n");
        Room_ClearCarried();
        ReleaseConsole->Output("Done Persistent Instances\n");
    }
    // While the debugger is awaited no room is started here.
    if (!Run_FrameSettings().waitForDebugger) {
        int32_t code = Run_GetNewRoom();
        if (code == ROOM_CHANGE_END_GAME || code == ROOM_CHANGE_FATAL_ERROR) {
            DebugConsole->Output("Game ended before loading first room\n");
            Process_State().running = false;
            return;
        }
        // A room number set beforehand is kept, so the game can begin in a room other than the
        // first.
        if (code == ROOM_CHANGE_RESTART_GAME || code == ROOM_CHANGE_NONE) {
            code = Room_First();
        }
        ReleaseConsole->Output("About to startroom\n");
        Run_StartRoom(code, true);
        // A room change asked for while the first room started.
        const int32_t next = Run_GetNewRoom();
        // Only one such change is followed; another one asked for while that room starts is left
        // to Run_HandleRoomChange.
        if (next >= 0) SwitchRoom(next);
    }
}

void Run_EndGame() {
    // This must come before roomCurrent is cleared, because Run_EndRoom does nothing without a
    // current room.
    Run_EndRoom(true);
    Room_DeleteLiveRooms();
    Host_State().frame.roomCurrent = false;
    if (Extension_Finalize()) {
        GameEndReset();
        // Every generation is collected (nothing to collect before the roots exist).
        if (GC_GetGlobalObject() != nullptr) GC_Update(4);
    }
}

void Run_StartRoom(int32_t index, bool first) {
    // Cleared before Room_Start, not after it, so that a change requested by the room's own start
    // events survives for the caller to see.
    Run_SetNewRoom(ROOM_CHANGE_NONE);
    HostState::Frame& frame = Host_State().frame;
    frame.currentRoom = index;
    frame.roomCurrent = true;
    // The game starts with no input held over from before.
    if (first) IO_Clear();
    Room_Start(index, first);
    Run_FlushDeferred();
}

void Run_EndRoom(bool gameEnding) {
    // Guards against ending a room twice, or before one has started.
    if (!Host_State().frame.roomCurrent) return;
    Room_End(gameEnding);
    VirtualKeys_DeleteAll();
}

// The target may be the current room, which is then ended and started again. The message is
// written first, because Run_StartRoom overwrites the index of the room being left.
void SwitchRoom(int32_t index) {
    if (Layer_SystemOn()) {
        Core_DebuggerMessage(DEBUGGER_MESSAGE_FLOW, "Room switch from %s to %s",
                             Room_GetName(Host_State().frame.currentRoom), Room_GetName(index));
    }
    Run_EndRoom(false);
    Run_StartRoom(index, false);
}

int32_t Run_CurrentRoomIndex() { return Host_State().frame.currentRoom; }


// These expose the single parts of a frame to the rollback code. They leave out the pause and
// room-change tests that FrameStepParts makes between the parts, so the caller decides when to
// stop.
void Run_RollbackPreFrame() { PreFrame(); }
void Run_RollbackIO() { InputPart(); }
void Run_RollbackUpdate() { Run_Update(); }
void Run_RollbackDraw() { DrawPart(); }
void Run_RollbackCollect() { CollectPart(); }
bool Run_RollbackRoomChange() { return Run_HandleRoomChange(); }

// 20000 becomes 16000 and -20000 becomes -16000. A NaN fails both comparisons and is returned as
// it is.
float Depth_Clamp(float depth) {
    if (depth < -16000.0f) return -16000.0f;
    if (depth > 16000.0f) return 16000.0f;
    return depth;
}
