// The host area's one set of run-time state: the frame step's clock and
// current room, the game's end flags, the dialog queue, the application
// surface switches, the video player, the video_draw surface, the error
// form's hand-over and the window's one-time notice.
// Internal to engine/host: included by its .cpp files and by tests.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/host/dialog_form.h"
#include "engine/host/dialogs.h"
#include "engine/host/os_builtins.h"
#include "engine/room/room_draw_state.h"

struct DIALOG_REQ_CONTEXT;
class IErrorFormProvider;

// The application surface's size when application_surface_enable last found
// it enabled (os_builtins_display.cpp). The surface itself, its size and its
// switches are the frame's: the id and size in RoomDrawState, the enabled
// flag in ViewMappingState, the automatic copy to the window in
// RoomDrawState::appSurfaceDrawAuto.
struct AppSurfaceState {
    int32_t previousWidth = 0;
    int32_t previousHeight = 0;
};

// The whole run-time state of the host area; Host_ResetState() brings it back
// to its start-up values. Main thread only.
// The video player (video_player.cpp), defined and freed there.
struct VideoPlayer;
struct VideoPlayerFree {
    void operator()(VideoPlayer* player) const;
};

struct HostState {
    // The frame step (frame_step.cpp): the time of the last step, the room
    // index Run_StartRoom last entered and whether that room is still going
    // (cleared when the game ends its rooms).
    struct Frame {
        int64_t lastStepTime = 0;
        int32_t currentRoom = -1;
        bool roomCurrent = false;  // a room has started and not been deleted
    } frame;

    // The game's end (game_control.cpp): set while game_end runs its code,
    // and once the game-end code list has run; cleared at start-up.
    struct GameEnd {
        bool ending = false;
        bool endListRun = false;
    } gameEnd;

    // The dialog queue (dialogs.cpp), oldest first, and the request whose
    // dialog is open: filled by the dialog builtins, emptied as the requests
    // are answered and at shut-down. The requests themselves belong to the
    // asynchronous request list.
    struct Dialogs {
        std::deque<DIALOG_REQ_CONTEXT*> queue;
        int32_t openId = -1;
        bool showing = false;  // a back end call for the open request is running
        // The open request's dialog when it runs without blocking the frame.
        std::unique_ptr<CDialogForm> form;
        int32_t formWindow = 0;
        int32_t formFrames = 0;  // frames the open form has been pumped
        DialogKind formKind = DialogKind::Message;
    } dialogs;

    AppSurfaceState appSurface;

    // The video being played (video_player.cpp): made by the first open,
    // freed when it fails to open and at shut-down.
    std::unique_ptr<VideoPlayer, VideoPlayerFree> video;

    // The surface video_draw fills and the buffer its picture is copied
    // through (video_builtins.cpp): made by the first video_draw, freed at
    // shut-down.
    struct VideoDraw {
        int32_t surface = -1;
        std::vector<uint8_t> buffer;
        int32_t width = -1;
        int32_t height = -1;
    } videoDraw;

    // The form the game window's message-box form replaced
    // (window_error_form.cpp): taken when the window is made, put back when
    // it goes.
    struct ErrorForm {
        IErrorFormProvider* previous = nullptr;
        bool installed = false;
    } errorForm;

    // The "no display" notice of window creation has been written
    // (window_state.cpp): it is written once, at the first window.
    bool saidNoDisplay = false;
};

HostState& Host_State();
// Brings the whole host area back to its start-up state: the video player
// and video_draw's surface are freed, the dialog queue is forgotten (an open
// dialog window closes), the game window goes (its error form with it), the
// frame callback is removed, the frame counters are zeroed, and every record
// above goes back to its start-up values (tests, restart).
void Host_ResetState();
