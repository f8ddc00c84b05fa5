// Shut-down: Runner_PreShutDown and Runner_ShutDown.
#include <exception>

#include "engine/assets/assets_state.h"
#include "engine/audio/audio.h"
#include "engine/code/code_state.h"
#include "engine/code/exception.h"
#include "engine/core/process.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/debug/profiler.h"
#include "engine/draw/graphics_install.h"
#include "engine/draw/draw_state.h"
#include "engine/graphics/vertex_state.h"
#include "engine/input/input_playback.h"
#include "engine/input/gesture.h"
#include "engine/input/io_update.h"
#include "engine/host/dialogs.h"
#include "engine/host/os_builtins.h"
#include "engine/host/startup.h"
#include "engine/host/video_player.h"
#include "engine/host/window_state.h"
#include "engine/file/async_request.h"
#include "engine/io/buffer/buffer_table.h"
#include "engine/io/file_builtins.h"
#include "engine/io/game_save.h"
#include "engine/io/highscore.h"
#include "engine/memory/job_manager.h"
#include "engine/net/net_state.h"
#include "engine/object/object_state.h"
#include "engine/physics/physics_state.h"
#include "engine/room/room_state.h"
#include "engine/sequence/sequence_state.h"
#include "engine/stdlib/ds/ds_registry.h"
#include "engine/stdlib/time_source_tree.h"
#include "engine/value/gc.h"
#include "engine/value/object_base.h"
#include "engine/value/value.h"

void Runner_PreShutDown() {
    // The input recording and its playback data go first, then the profiler.
    InputPlayback_Reset();
    Profiler_FinalDump();
    Profiler_Shutdown();
}

void Runner_ShutDown() {
    // No game runs after the pass: the next pass's start enters its game again.
    Process_State().running = false;
    try {
        // The room area first (rooms, cameras, carried instances, layers,
        // views and the room draw's record), then the object area: the
        // instances the rooms held (deleted, or let go of their objects when
        // only the collector holds them), the objects, the id table, the
        // collision tree, the paths and grids. A queued load goes first: it
        // would bring rooms back.
        GameSave_Reset();
        Room_ResetState();
        Object_ResetState();
        Net_ResetState();
        Video_Shutdown();
        Video_FreeDrawSurface();
        Audio_Shutdown();
        Sequence_ResetState();
        Physics_ResetState();
        // The drawing area while the device still runs: its pooled surfaces
        // and any texture the default font owns are freed through it.
        Draw_ResetState();
        Graphics_ShutDown();
        GR_Draw_ResetState();
        Assets_ResetState();
        IO_End();
        Gesture_Shutdown();
        TimeSource_DestroyAll();
        // Dialogs still queued, requests still pending and events never
        // delivered go with the game.
        Dialog_ResetQueue();
        Async_FreeAll();
        // Files: the high scores and open binary files are written, then buffers go.
        Highscore_Save();
        File_CloseAll();
        Buffer_FreeAll();
        if (Window_Exists()) Window_Destroy();
        Code_ResetState();
        DS_FreeAll();
        DataFile_Free();
        GC_ClearRoots();
        // No sweep here: every object still in the collector's table is
        // deleted by GC_FreeAll below, prototypes included.
        GC_ClearGenerations();
    } catch (...) {
        Exception_HandleUnhandledPtr(std::current_exception());
    }
    // What every pass made for itself goes last: the collector thread, the
    // pools, the job workers and the value area's state (the name tables,
    // the object model and its prototypes).
    GC_StopThread();
    delete g_pJobManager;
    g_pJobManager = nullptr;
    Value_ResetState();
    GC_FreeAll();
    // After the collector freed its objects: freed objects of pooled kinds go
    // back to their pools.
    ZMObjectBase_FreePools();
    GeneralInfo_ClearGameId();
}
