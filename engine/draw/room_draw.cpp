// The frame's drawing order: DrawRoom, DrawTheRoom, the GUI transform and the
// application surface's copy to the window.
// Rooms draw sprites, which the asset code owns.
#include "engine/assets/sprite.h"
#include "engine/draw/room_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/code/game_variables.h"
#include "engine/code/input_provider.h"
#include "engine/core/error.h"
#include "engine/core/window_record.h"
#include "engine/datafile/host_provider.h"
#include "engine/draw/surface_draw.h"
#include "engine/graphics/device.h"
#include "engine/graphics/vertex_state.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/primitive_draw.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/state_cache.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "engine/room/camera.h"
#include "engine/room/gui_size.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/view_mapping.h"

namespace {

int32_t WindowW() { return GR_Display().windowWidth; }
int32_t WindowH() { return GR_Display().windowHeight; }

// With the layer system on, the area goes through the camera code, otherwise straight to the
// device, so callers need not test which mode the room uses.
void SetViewArea(float x, float y, float w, float h, float angle) {
    if (Layer_SystemOn()) {
        Camera_SetViewArea(x, y, w, h, angle);
    } else {
        GR_SetView2D(x, y, w, h, angle);
    }
}

VisibleRegion CullRegion() {
    const CullRect& c = GR_View_CullRect();
    return VisibleRegion{c.left, c.top, c.right, c.bottom};
}

// Keeps the low 24 bits of the window colour and forces full alpha, so 0x00112233 becomes
// 0xFF112233 and a clear is opaque.
uint32_t WindowColour() { return 0xFF000000u | (static_cast<uint32_t>(Window_GetColour()) & 0xFFFFFFu); }

// The size is held in two states that have to agree: DrawWholeRoom and GUI_BuildTransform read the
// draw state, while the view mapping has its own copy. Change both together.
void SetAppSize(int32_t w, int32_t h) {
    RoomDrawState& s = RoomDraw_State();
    s.appSurfaceWidth = w;
    s.appSurfaceHeight = h;
    ViewMappingState& m = View_MappingState();
    m.appW = w;
    m.appH = h;
}

// Settles whether the frame has an application surface and how large it is, before anything is
// drawn. With the surface disabled the recorded size becomes the window's, so later code can use
// appSurfaceWidth and appSurfaceHeight in both cases.
void PrepareAppSurface(int32_t W, int32_t H) {
    RoomDrawState& s = RoomDraw_State();
    ViewMappingState& m = View_MappingState();
    if (m.appSurfaceEnabled) {
        int32_t w = s.appSurfaceWidth > 0 ? s.appSurfaceWidth : W;
        int32_t h = s.appSurfaceHeight > 0 ? s.appSurfaceHeight : H;
        // The requested size counts only when the surface was not in use in the previous frame,
        // because appSurfaceInUse still holds that frame's value here. Once in use, the recorded
        // size carries over.
        if (!m.appSurfaceInUse && s.appSurfaceRequestedWidth > 0 && s.appSurfaceRequestedHeight > 0) {
            w = s.appSurfaceRequestedWidth;
            h = s.appSurfaceRequestedHeight;
        }
        // An id can outlive its surface, so existence is tested as well as the sign. The new id is
        // also published through Surface_ApplicationId.
        if (s.appSurface < 0 || !Surface_Exists(s.appSurface)) {
            s.appSurface = Surface_Create(std::max(1, w), std::max(1, h), -1, 6);
            Surface_ApplicationId() = s.appSurface;
            s.appSurfaceCreatedWidth = w;
            s.appSurfaceCreatedHeight = h;
        }
        // A pending resize overrides every size chosen above, and the flag is dropped first so
        // that it is handled once. A surface created just above is resized too.
        if (s.appSurfaceResizePending) {
            s.appSurfaceResizePending = false;
            if (s.appSurface >= 0) Surface_Resize(s.appSurface, s.appSurfacePendingWidth, s.appSurfacePendingHeight);
            w = s.appSurfacePendingWidth;
            h = s.appSurfacePendingHeight;
        }
        SetAppSize(w, h);
    } else {
        SetAppSize(W, H);
        if (s.appSurface >= 0 && Surface_Exists(s.appSurface)) Surface_Free(s.appSurface, true);
        s.appSurface = APP_SURFACE_NONE;
    }
    // Updated last, since the requested-size test above needs the old value. It stays false when
    // creation gave a negative id, and the frame then draws straight to the window.
    m.appSurfaceInUse = m.appSurfaceEnabled && s.appSurface >= 0;
}

void DrawViews(CRoom* room) {
    RoomDrawState& s = RoomDraw_State();
    // Cleared once ahead of the loop; a clear inside it would wipe the views already drawn to the
    // same target.
    if (room->clearViewBackground) GR_Draw_Clear(WindowColour());
    const bool layers = Layer_SystemOn();
    for (int32_t i = 0; i < 8; ++i) {
        s.currentView = i;
        // Events and scripts of the previous view may have changed the current room, so it is
        // fetched again for each view.
        room = Room_Current();
        if (!room) break;
        const CView& v = room->views[i];
        if (!v.visible) continue;
        const int32_t cameraId = v.cameraId;
        int32_t px, py, pw, ph;
        bool viewPushed = false;
        if (v.surfaceId != -1 && Surface_Exists(v.surfaceId)) {
            // Vertices batched so far belong to the old target and must be drawn before the
            // switch.
            VertexBuilder_Flush();
            if (layers) CameraManager_SetActive(cameraId);
            viewPushed = Surface_PushTarget(0, v.surfaceId);
            if (viewPushed) s.viewSurfaceTexture = Surface_GetTexture(v.surfaceId);
            // A view with its own surface fills it entirely; its port rectangle and the port scale
            // are not used.
            px = 0;
            py = 0;
            pw = Surface_GetWidth(v.surfaceId);
            ph = Surface_GetHeight(v.surfaceId);
        } else {
            const float sx = View_PortScaleX(), sy = View_PortScaleY();
            // Port coordinates are scaled to the target and truncated: an xport of 333 at scale
            // 1.5 gives 499.5, hence 499.
            px = static_cast<int32_t>(static_cast<float>(v.xport) * sx);
            py = static_cast<int32_t>(static_cast<float>(v.yport) * sy);
            pw = static_cast<int32_t>(static_cast<float>(v.wport) * sx);
            ph = static_cast<int32_t>(static_cast<float>(v.hport) * sy);
        }
        GR_SetViewport(px, py, pw, ph);
        if (layers) {
            CameraManager_SetActive(cameraId);
            if (CCamera* camera = CameraManager_Active()) {
                Camera_RunBeginScript(camera);
                // The script may have destroyed or replaced the camera.
                if ((camera = CameraManager_Get(cameraId)) != nullptr) Camera_Apply(camera);
            }
        } else {
            GR_SetView2D(v.xview, v.yview, v.wview, v.hview, v.angle);
        }
        // The cull region is read after the camera or view has been set, so that it describes this
        // view and not the one before.
        DrawTheRoom(CullRegion());
        if (layers) {
            // The room's events may have made another camera active, so this view's camera is
            // selected again by id before its end script runs.
            CameraManager_SetActive(cameraId);
            if (CCamera* camera = CameraManager_Active()) Camera_RunEndScript(camera);
            CameraManager_SetActive(-1);
        }
        if (viewPushed) {
            s.viewSurfaceTexture = -1;
            Surface_PopTarget();
        }
    }
    VertexBuilder_Flush();
}

void DrawWholeRoom(CRoom* room) {
    RoomDrawState& s = RoomDraw_State();
    s.currentView = 0;
    VertexBuilder_Flush();
    GR_SetViewport(0, 0, s.appSurfaceWidth, s.appSurfaceHeight);
    const float w = static_cast<float>(room->width), h = static_cast<float>(room->height);
    if (Layer_SystemOn()) {
        Camera_SetViewArea(0, 0, w, h, 0);
        if (CCamera* camera = CameraManager_Active()) {
            // The id is taken before the begin script, which may destroy the camera; the pointer
            // is not used again until it has been looked up anew.
            const int32_t id = camera->id;
            Camera_RunBeginScript(camera);
            if ((camera = CameraManager_Get(id)) != nullptr) Camera_Apply(camera);
        }
    } else {
        GR_SetView2D(0, 0, w, h, 0);
    }
    DrawTheRoom(CullRegion());
    if (Layer_SystemOn()) {
        CCamera* camera = CameraManager_Get(Camera_DefaultId());
        if (!camera) camera = CameraManager_GetDefault();
        Camera_RunEndScript(camera);
        CameraManager_SetActive(-1);
    }
}

// Inverts the GUI transform at the window's edges, which lie at plus and minus half the window
// size. With W 1280, sx 2 and ox -480, left is (-640 + 480) / 2 = -80 and right is (640 + 480) / 2
// = 560. Floor and ceil round outwards, so a partly visible pixel is not culled.
void GuiRegion(float sx, float sy, float ox, float oy, VisibleRegion* out) {
    const float W = static_cast<float>(WindowW()), H = static_cast<float>(WindowH());
    auto asInt = [](float v) { return static_cast<float>(static_cast<int32_t>(v)); };
    out->left = asInt(std::floor((-W / 2 - ox) / sx));
    out->right = asInt(std::ceil((W / 2 - ox) / sx));
    out->top = asInt(std::floor((-H / 2 - oy) / sy));
    out->bottom = asInt(std::ceil((H / 2 - oy) / sy));
}

void ApplyGuiProjection() {
    float proj[16];
    // The origin is the window's centre, and the negative height makes y grow downwards, as the
    // GUI and cursor views expect.
    Matrix_BuildOrtho(proj, static_cast<float>(WindowW()), -static_cast<float>(WindowH()), 1.0f, 32000.0f);
    GR_Matrix_Set(MATRIX_PROJECTION, proj);
}

// Relies on the projection left by the GUI pass and replaces only the view. Shifting by half the
// window makes units equal window pixels: in a 1280x720 window, mouse (640, 360) lands on (0, 0),
// the centre.
void DrawCursor() {
    RoomDrawState& s = RoomDraw_State();
    CSprite* cursor = Sprite_Data(s.cursorSprite);
    if (cursor == nullptr) return;
    float view[16];
    Matrix_Identity(view);
    view[12] = -static_cast<float>(WindowW()) / 2;
    view[13] = -static_cast<float>(WindowH()) / 2;
    view[14] = 16000.0f;
    GR_Matrix_Set(MATRIX_VIEW, view);
    const bool saved = s.cullingOff;
    // The visible region is still in GUI units while the cursor is placed in window pixels. With a
    // GUI 640 wide in a 1280 window, a cursor at x 900 would count as outside, so culling is off
    // for this one draw.
    s.cullingOff = true;
    int32_t mx = 0, my = 0;
    Input_Provider().WindowMouse(0, &mx, &my);
    cursor->Draw(static_cast<float>(s.cursorFrame), static_cast<float>(mx), static_cast<float>(my), 1, 1, 0, 0xFFFFFF,
                 1);
    s.cullingOff = saved;
}

}  // namespace

void DrawTheRoom(VisibleRegion region) {
    RoomDrawState& s = RoomDraw_State();
    s.visibleRegion = region;
    GR_View_MarkFrustumDirty();
    CRoom* room = Room_Current();
    if (!room) return;
    uint32_t flags = room->clearDisplayBuffer ? 2u : 0u;
    uint32_t colour = 0;
    if (room->showColour) {
        flags |= 1u;
        colour = room->colour | 0xFF000000u;
    }
    if (flags != 0) {
        // Anything still batched has to reach the target before the clear, or it would appear on
        // top of the fresh background.
        VertexBuilder_Flush();
        // Bit 1 is present only when the room shows its colour. Once either setting asks for a
        // clear, bits 2 and 4 are both added: showColour gives 7, clearDisplayBuffer alone gives
        // 6, and with neither there is no clear.
        GR_Gpu_Clear(colour, 1.0f, 0, flags | 6u);
    }
    Room_DrawEventPass(s.visibleRegion, EVENT_DRAW_TYPE, DRAW_EVENT_BEGIN);
    // Flushed after each pass, so that work deferred by one pass is done before the next pass
    // starts.
    Host_Provider().FlushDeferred();
    Room_DrawLayers();
    Host_Provider().FlushDeferred();
    Room_DrawEventPass(s.visibleRegion, EVENT_DRAW_TYPE, DRAW_EVENT_END);
    Host_Provider().FlushDeferred();
}

void DrawRoom() {
    CRoom* room = Room_Current();
    if (!room) return;
    RoomDrawState& s = RoomDraw_State();
    ViewMappingState& m = View_MappingState();
    const int32_t W = WindowW(), H = WindowH();
    const float fW = static_cast<float>(W), fH = static_cast<float>(H);

    PrepareAppSurface(W, H);
    GR_SetViewport(0, 0, W, H);
    SetViewArea(0, 0, fW, fH, 0);
    m.portScaleX = m.portScaleY = 1.0f;

    const bool clearFirst = room->clearDisplayBuffer;
    // The pass clears just before its first handler runs and reports whether it did, so what
    // Pre-Draw paints is not wiped by a second clear.
    const bool cleared =
        Room_PreDrawEventPass(VisibleRegion{0, 0, fW, fH}, EVENT_DRAW_TYPE, DRAW_EVENT_PRE, clearFirst);
    bool clearLater = false;
    if (clearFirst && !cleared) {
        // Without an application surface the room draws straight to the window, which must be
        // cleared now. With one, the window's clear can wait until that surface has been popped.
        if (!m.appSurfaceInUse) GR_Draw_Clear(WindowColour());
        else clearLater = true;
    }
    // Only a push that took place is popped (no device: nothing is pushed).
    const bool appPushed = m.appSurfaceInUse && Surface_PushTarget(0, s.appSurface);
    View_UpdateAll();
    s.viewSurfaceTexture = -1;
    // Pre-Draw events may have changed the room, so the pointer from the start of the frame is not
    // reused.
    room = Room_Current();
    if (room && room->viewsEnabled) {
        DrawViews(room);
    } else if (room) {
        DrawWholeRoom(room);
    }
    if (appPushed) Surface_PopTarget();

    GR_SetViewport(0, 0, W, H);
    GR_SetView2D(0, 0, fW, fH, 0);
    const float savedX = m.portScaleX, savedY = m.portScaleY;
    // Post-Draw works in window pixels, so the port scales are 1 for its duration and the room's
    // values are put back afterwards.
    m.portScaleX = m.portScaleY = 1.0f;
    if (clearLater) GR_Draw_Clear(WindowColour());
    // Runs before the automatic copy below, so the application surface is drawn over what
    // Post-Draw paints.
    Room_DrawEventPass(VisibleRegion{0, 0, fW, fH}, EVENT_DRAW_TYPE, DRAW_EVENT_POST);
    Host_Provider().FlushDeferred();

    // Every target set during the frame should have been reset by now. If not, the frame ends
    // here, without the copy, the GUI events or the cursor.
    if (Surface_StackDepth() != 0) {
        // Back to the window first: the report may leave this frame by an exception.
        while (Surface_StackDepth() > 0 && Surface_PopTarget()) {
        }
        s.currentView = 0;
        ReportError("Unbalanced surface stack. You MUST use surface_reset_target() for each set.");
        return;
    }
    m.portScaleX = savedX;
    m.portScaleY = savedY;
    // The layer passes leave the depth of the last layer they set, which the copy must not
    // inherit.
    if (Layer_SystemOn()) GR_SetDepth(0.0f);
    if (s.appSurfaceDrawAuto && m.appSurfaceInUse)
        AppSurface_DrawToWindow(s.appSurface, 0, 0, fW, fH, m.keepAspectRatio, s.filterCopy, true);

    // While this is set, GUI_Recompute applies a changed GUI size at once to the matrices and the
    // visible region.
    s.inGuiPass = true;
    GR_SetViewport(0, 0, W, H);
    ApplyGuiProjection();
    Room_ComputeVisibleRegion();
    const VisibleRegion gui = s.visibleRegion;
    Room_DrawEventPass(gui, EVENT_DRAW_TYPE, DRAW_EVENT_GUI_BEGIN);
    Host_Provider().FlushDeferred();
    Room_DrawEventPass(gui, EVENT_DRAW_TYPE, DRAW_EVENT_GUI);
    Host_Provider().FlushDeferred();
    Room_DrawEventPass(gui, EVENT_DRAW_TYPE, DRAW_EVENT_GUI_END);
    Host_Provider().FlushDeferred();
    s.inGuiPass = false;
    DrawCursor();
    s.currentView = 0;
}

// Example: in a 1280-wide window with the application surface shown 960 wide and a GUI width of
// 480, sx is 960 / 480 = 2 and ox is -480. GUI x 0 then lies 480 left of the centre, at window
// pixel 160. Besides filling its outputs it stores the inverse in the GUI state.
void GUI_BuildTransform(float view[16], float inverse[16], float* sx, float* sy, float* ox, float* oy) {
    const RoomDrawState& s = RoomDraw_State();
    GuiSizeState& gui = GUI_State();
    Matrix_Identity(view);
    Matrix_Identity(inverse);
    const float W = static_cast<float>(WindowW()), H = static_cast<float>(WindowH());
    const bool noSurface = s.appSurface == APP_SURFACE_NONE || s.appSurface < 0;
    float gw = static_cast<float>(gui.width), gh = static_cast<float>(gui.height);
    // A negative GUI size means none was set: the application surface's size is used, or the
    // window's when there is no such surface. Width and height are decided separately.
    if (gui.width < 0) gw = noSurface ? W : static_cast<float>(s.appSurfaceWidth);
    if (gui.height < 0) gh = noSurface ? H : static_cast<float>(s.appSurfaceHeight);
    int32_t x1, y1, x2, y2;
    View_GetAppSurfaceRect(&x1, &y1, &x2, &y2);
    // When maximised, scales and offsets come from the settings, and offsets count from the
    // window's top left corner. Otherwise the GUI is fitted to the displayed application surface,
    // centred in the window.
    if (gui.maximise) {
        *ox = (gui.xOffset == GUI_OFFSET_NOT_SET ? 0.0f : gui.xOffset) - std::floor(W * 0.5f);
        *oy = (gui.yOffset == GUI_OFFSET_NOT_SET ? 0.0f : gui.yOffset) - std::floor(H * 0.5f);
        *sx = gui.xScale;
        *sy = gui.yScale;
    } else {
        *sx = gw != 0.0f ? static_cast<float>(x2 - x1) / gw : 1.0f;
        *sy = gh != 0.0f ? static_cast<float>(y2 - y1) / gh : 1.0f;
        *ox = -static_cast<float>(x2 - x1) * 0.5f;
        *oy = -static_cast<float>(y2 - y1) * 0.5f;
    }
    // A zero scale, from the settings or an empty surface rectangle, would divide by zero in the
    // inverse and in GuiRegion.
    if (*sx == 0.0f) *sx = 1.0f;
    if (*sy == 0.0f) *sy = 1.0f;
    view[0] = *sx;
    view[5] = *sy;
    view[12] = *ox;
    view[13] = *oy;
    view[14] = 16000.0f;
    // Window pixel (px, py) -> ((px - W/2 - ox) / sx, (py - H/2 - oy) / sy).
    inverse[0] = 1.0f / *sx;
    inverse[5] = 1.0f / *sy;
    inverse[12] = (-W * 0.5f - *ox) / *sx;
    inverse[13] = (-H * 0.5f - *oy) / *sy;
    std::memcpy(gui.transform, inverse, sizeof(gui.transform));
}

// The view matrix and the visible region come from the same transform, so GUI drawing and culling
// cannot disagree.
void Room_ComputeVisibleRegion() {
    float view[16], inverse[16], sx, sy, ox, oy;
    GUI_BuildTransform(view, inverse, &sx, &sy, &ox, &oy);
    GR_Matrix_Set(MATRIX_VIEW, view);
    GuiRegion(sx, sy, ox, oy, &RoomDraw_State().visibleRegion);
    GR_View_MarkFrustumDirty();
}

void GUI_RestoreTransform() {
    GR_SetViewport(0, 0, WindowW(), WindowH());
    ApplyGuiProjection();
    Room_ComputeVisibleRegion();
}

void AppSurface_DrawToWindow(int32_t surface, float x, float y, float w, float h, bool keepAspect, bool,
                             bool resetStates) {
    // Earlier batched drawing must go out under its own shader and states before these are
    // changed.
    VertexBuilder_Flush();
    if (!Surface_Exists(surface) || Surface_GetTexture(surface) < 0) return;
    const float sw = static_cast<float>(Surface_GetWidth(surface));
    const float sh = static_cast<float>(Surface_GetHeight(surface));
    if (sw <= 0.0f || sh <= 0.0f) return;
    CShader* savedShader = nullptr;
    if (resetStates) {
        savedShader = Shader_Pending();
        const int states[] = {8, 1, 21, 13, 12, 5, 25};
        for (int state : states) GpuStateCache_SetRenderState(state, 0);
        Shader_SetPending(nullptr);
        Shader_Apply();
    }
    float dw = w, dh = h, l = 0, t = 0;
    if (keepAspect) {
        // The height that the full width would need. A 640x480 surface in 1280x720 needs 960, more
        // than there is, so dw becomes 960 with bars of 160 at the sides. In 800x800 it needs 600,
        // so dh is 600 and t is 100. An exact match fills the area.
        const float needed = w / (sw / sh);
        if (h > needed) {
            dh = sh / sw * w;
            t = (h - dh) / 2;
        } else if (h < needed) {
            dw = sw / sh * h;
            l = (w - dw) / 2;
        }
    }
    Surface_DrawStretched(surface, x + l, y + t, dw, dh, 0xFFFFFF, 1.0f);
    // The copy has to be drawn while the reset states and the empty shader still hold, so the
    // batch is flushed before they are put back.
    VertexBuilder_Flush();
    if (resetStates) {
        GR_RenderStates().Flush();
        // The caller's shader is only made pending again; it is not applied here.
        Shader_SetPending(savedShader);
    }
}

void GUI_Recompute() {
    if (RoomDraw_State().inGuiPass) {
        GUI_RestoreTransform();
        return;
    }
    float view[16], inverse[16], sx, sy, ox, oy;
    // Called for its side effect: the matrices are local and discarded, but the inverse kept in
    // the GUI state is now current.
    GUI_BuildTransform(view, inverse, &sx, &sy, &ox, &oy);
}

void RoomDraw_Install() {
    Camera_Install();
}
