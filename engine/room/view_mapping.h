// View mapping: the 32 view-mapping slots the view update fills every frame,
// and the conversions between window pixels and room coordinates through the
// letterboxing of the application surface, its scaling to the window and the
// views' ports. Main thread only.
#pragma once

#include <cstdint>

struct ViewMapping {
    bool active = false;
    float viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    float portX = 0, portY = 0, portW = 0, portH = 0;
    float angle = 0;
    int32_t surfaceId = -1;
    int32_t cameraId = -1;
};

constexpr int32_t VIEW_MAPPING_SLOTS = 32;

// Module state of the mapping. The sizes default to the graphics display's
// window size and the room draw's application-surface size when left at -1.
struct ViewMappingState {
    ViewMapping slots[VIEW_MAPPING_SLOTS];
    int32_t activeCount = 0;
    float portScaleX = 1.0f, portScaleY = 1.0f;
    // Last mapping with a usable port scale (kept when a frame has none).
    float validPortScaleX = 1.0f, validPortScaleY = 1.0f;
    bool keepAspectRatio = false;
    bool appSurfaceEnabled = true;
    bool appSurfaceInUse = true;
    // Window to port: the last usable window extent (kept while minimised).
    float validWinW = 0, validWinH = 0;
    // Sizes: -1 = ask the graphics display / application surface.
    int32_t appW = -1, appH = -1, winW = -1, winH = -1, dispW = -1, dispH = -1;
};

ViewMappingState& View_MappingState();

void View_SetMapping(int32_t slot, float portX, float portY, float portW, float portH, float viewX, float viewY,
                     float viewW, float viewH, float angle, int32_t surfaceId, int32_t cameraId);
void View_ClearMapping(int32_t slot);
// The port scales of the last view update; a scale that is not finite or not
// positive (views on but none visible) leaves the last valid one in place.
void View_SetPortScale(float x, float y);
float View_PortScaleX();
float View_PortScaleY();

// Window pixel -> room through one slot; false (outputs untouched) when the
// slot is inactive or its port is empty.
bool View_WindowToRoom(int32_t slot, int32_t x, int32_t y, int32_t* roomX, int32_t* roomY);
void View_WindowToRoomTopmost(int32_t x, int32_t y, int32_t* roomX, int32_t* roomY);
int32_t View_FindAtWindowPoint(int32_t x, int32_t y);
void View_RoomToWindow(int32_t slot, float x, float y, int32_t* windowX, int32_t* windowY);
int32_t View_DeviceMouseX(int32_t device);
int32_t View_DeviceMouseY(int32_t device);
// Device 0's mouse through one slot; `fallback` when the slot maps nothing.
int32_t View_MouseXThroughView(int32_t slot, int32_t fallback);
int32_t View_MouseYThroughView(int32_t slot, int32_t fallback);
void View_GetAppSurfaceRect(int32_t* left, int32_t* top, int32_t* right, int32_t* bottom);
// Asks for the application surface's resize (RoomDrawState) to the current
// room's render size (the room, or the ports of its visible views, at least
// 8 x 8 then), no larger than the window; nothing without a room or when the
// surface already has that size.
void Room_FitRenderSize();
// Records are eight doubles each; the second four are left, top, right, bottom.
int32_t Rect_FindBestOverlap(double x, double y, double w, double h, int32_t count, const double* records,
                             bool allowNearest);
