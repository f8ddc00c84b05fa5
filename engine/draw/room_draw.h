// Room drawing: the frame's drawing order (application surface, Pre-Draw,
// the room once per visible view through its camera, Post-Draw, the copy to
// the window, the GUI events, the cursor), the per-layer bracket of the
// draw-family events, the visible region every element drawer culls
// against, and the GUI transform. Main thread only, inside the frame lock.
#pragma once

#include <cstdint>

#include "engine/room/room_draw_state.h"
#include "engine/value/value.h"

class CLayer;

constexpr int32_t EVENT_DRAW_TYPE = 8;
constexpr int32_t DRAW_EVENT_DRAW = 0;
constexpr int32_t DRAW_EVENT_GUI = 64;
constexpr int32_t DRAW_EVENT_BEGIN = 72;
constexpr int32_t DRAW_EVENT_END = 73;
constexpr int32_t DRAW_EVENT_GUI_BEGIN = 74;
constexpr int32_t DRAW_EVENT_GUI_END = 75;
constexpr int32_t DRAW_EVENT_PRE = 76;
constexpr int32_t DRAW_EVENT_POST = 77;

void DrawRoom();
void DrawTheRoom(VisibleRegion region);
void Room_DrawLayers();
void Room_DrawEventPass(VisibleRegion region, int32_t type, int32_t number);
bool Room_PreDrawEventPass(VisibleRegion region, int32_t type, int32_t number, bool clearFirst);
void Layer_RunScript(int32_t layerId, const RValue& script, int32_t type, int32_t number);
void Layer_CallEffectHook(CLayer* layer, const char* name, int32_t type, int32_t number);
void Layer_ApplyShader(int32_t shaderIndex);

// The GUI view matrix and its inverse (window point -> GUI point, kept as the
// GUI transform of gui_size.h) from the GUI size settings, the window and
// the application surface's place in it.
void GUI_BuildTransform(float view[16], float inverse[16], float* sx, float* sy, float* ox, float* oy);
void GUI_RestoreTransform();
// The GUI size settings changed: inside the GUI pass the pass's projection,
// view and region follow at once; elsewhere only the transform is rebuilt
// (the next GUI pass sets the rest).
void GUI_Recompute();
void Room_ComputeVisibleRegion();
void AppSurface_DrawToWindow(int32_t surface, float x, float y, float w, float h, bool keepAspect, bool filter,
                             bool resetStates);

// Start-up: the room's render-size fit, the mouse position through the
// views, view_current, and the GUI transform rebuilt whenever the GUI size
// settings change (inside the GUI pass with its projection and region).
void RoomDraw_Install();
