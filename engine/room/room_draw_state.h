// The room draw's record: the region element drawers cull against, the view
// being drawn, the GUI pass flag, the application surface's size and pending
// resize, and the cursor sprite. The room code reads and fills it (the view
// its camera scripts run for, the render-size fit at room start in
// view_mapping.h); the room draw (engine/draw/room_draw.h) draws by it. Main
// thread only.
#pragma once

#include <cstdint>

class CInstance;

struct VisibleRegion {
    float left = 0, top = 0, right = 0, bottom = 0;
};

constexpr int32_t APP_SURFACE_NONE = static_cast<int32_t>(0xFEEEDEADu);

struct RoomDrawState {
    VisibleRegion visibleRegion;
    int32_t currentView = 0;
    bool inGuiPass = false;
    CInstance* drawingInstance = nullptr;
    bool cullingOff = false;
    int32_t viewSurfaceTexture = -1;  // texture id of the view surface being drawn into
    // Application surface.
    int32_t appSurface = APP_SURFACE_NONE;
    int32_t appSurfaceWidth = 0, appSurfaceHeight = 0;
    int32_t appSurfaceRequestedWidth = -1, appSurfaceRequestedHeight = -1;
    bool appSurfaceResizePending = false;
    int32_t appSurfacePendingWidth = 0, appSurfacePendingHeight = 0;
    int32_t appSurfaceCreatedWidth = 0, appSurfaceCreatedHeight = 0;
    bool appSurfaceDrawAuto = true;
    bool filterCopy = false;
    // The sprite shown as the mouse cursor (-1 none) and its frame counter.
    int32_t cursorSprite = -1;
    int32_t cursorFrame = 0;
};

// A member group of the room area's state record (room_state.h), reset with
// it by Room_ResetState.
RoomDrawState& RoomDraw_State();
