// The per-frame view update, legacy view following, the default camera's view
// area with its cache of recently used areas, and the installation of the
// camera entries into the room and host seams.
#include <cmath>
#include <cstring>

#include "engine/datafile/data_file.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/vertex_builder.h"
#include "engine/graphics/view.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/room_draw_state.h"
#include "engine/room/room_state.h"
#include "engine/room/view_mapping.h"
#include "engine/value/instance.h"

namespace {

constexpr int kCacheSize = RoomState::kViewAreaCacheSize;
// The tolerance is absolute, so it only absorbs rounding at small values. From 128 up,
// neighbouring floats lie about 0.000015 apart, and there two values match only when they are
// equal.
constexpr float kAreaEpsilon = 1e-05f;

using CacheEntry = RoomState::ViewAreaCacheEntry;

// This file's part of the room area's state record.
CacheEntry (&Cache())[kCacheSize] { return Room_State().viewAreaCache; }

// Ended frames (the batch counts one per frame end).
int32_t PresentedFrames() { return static_cast<int32_t>(VertexBuilder_Info().frame); }

bool Near(float a, float b) { return std::fabs(a - b) <= kAreaEpsilon; }

// Legacy following of one axis: always clamped to the room, -1 speed is unlimited.
float LegacyAxis(float pos, float viewPos, float viewSize, float border, float speed, float roomSize) {
    float v;
    // When the two borders meet or overlap there is no free zone between them, so the view is
    // centred instead: size 100, border 60 and position 500 give 450.
    if (viewSize <= 2.0f * border) {
        v = pos - viewSize * 0.5f;
    } else if (viewPos > pos - border) {
        // Otherwise the view moves just far enough to put the target back on the border. A view of
        // 640 at 0 with border 100 and a target at 600 moves to 600 + 100 - 640 = 60.
        v = pos - border;
    } else if (pos + border > viewPos + viewSize) {
        v = pos + border - viewSize;
    } else {
        v = viewPos;
    }
    // The far edge is clamped last and wins when the view is larger than the room: a view of 400
    // in a room of 300 ends at -100.
    v = std::fmax(0.0f, v);
    if (v + viewSize > roomSize) v = roomSize - viewSize;
    // The speed limit applies to the already clamped goal, so a view that starts outside the room
    // comes back in steps. With speed 5 the move from 0 to 60 stops at 5 in this call; speed 0
    // holds the view still.
    if (speed >= 0.0f) {
        if (v < viewPos - speed) v = viewPos - speed;
        if (v > viewPos + speed) v = viewPos + speed;
    }
    return v;
}

// Host: start of game-data processing (after the rooms decided whether the
// layer system is on).
void CameraResetAssets() {
    if (!Layer_SystemOn()) return;
    // The old cameras go first and a fresh one then becomes the default, so the default id does
    // not go on naming a camera from before the reset.
    CameraManager_FreeAll();
    Camera_SetDefaultId(CameraManager_Create()->id);
}

}  // namespace

int32_t Camera_FromRoomView(float x, float y, float w, float h, int32_t hBorder, int32_t vBorder, int32_t hSpeed,
                            int32_t vSpeed, int32_t followObject) {
    // The creation call takes speeds before borders, the reverse of this function's own parameter
    // order. Keep the swap when editing either list.
    return CameraManager_CreateForRoomView(x, y, w, h, static_cast<float>(hSpeed), static_cast<float>(vSpeed),
                                           static_cast<float>(hBorder), static_cast<float>(vBorder), followObject)
        ->id;
}

int32_t Camera_CopyForRoom(int32_t id) {
    CCamera* copy = CameraManager_Clone(id);
    // An id that cannot be cloned gives -1, the same value View_UpdateAll reads as a view without
    // a camera.
    return copy ? copy->id : -1;
}

void Camera_ReleaseRoomOwnership(int32_t id) {
    if (CCamera* c = CameraManager_Get(id)) c->roomOwned = false;
}

void Camera_SetKeepAtRoomEnd(int32_t id, bool keep) {
    if (CCamera* c = CameraManager_Get(id)) c->keepAtRoomEnd = keep;
}

void CameraManager_AfterRoomChunk() { CameraManager_SetFirstAutoSlot(CameraManager_LastFoundIndex()); }

void View_FollowLegacy(LegacyView* view, const CRoom* room) {
    // A negative object means the view follows nothing. In that case, and when no target instance
    // is found, the view keeps its position.
    if (!view || !room || view->object < 0) return;
    CInstance* instance = Camera_FindTarget(view->object);
    if (!instance) return;
    if (instance->m_instanceFlags & 0x8u) Compute_BoundingBox(instance, true);
    // Flooring keeps the followed position on whole units, also below zero: -0.5 becomes -1, not
    // 0.
    const float ix = std::floor(instance->m_x);
    const float iy = std::floor(instance->m_y);
    view->xview = LegacyAxis(ix, view->xview, view->wview, static_cast<float>(view->hborder),
                             static_cast<float>(view->hspeed), static_cast<float>(room->width));
    view->yview = LegacyAxis(iy, view->yview, view->hview, static_cast<float>(view->vborder),
                             static_cast<float>(view->vspeed), static_cast<float>(room->height));
}

// Works in two passes: first every visible view's camera or legacy follower moves, then the
// mappings are built from the resulting positions. The second pass fetches the room again, because
// the last camera script may have changed it.
void View_UpdateAll() {
    CRoom* room = Room_Current();
    if (!room) return;
    if (!room->viewsEnabled) {
        for (int32_t i = 0; i < 8; ++i) View_ClearMapping(i);
        return;
    }
    for (int32_t i = 0; i < 8; ++i) {
        // Camera scripts may switch rooms' views; read the room again each time.
        room = Room_Current();
        if (!room) return;
        if (!room->views[i].visible) continue;
        if (Layer_SystemOn()) {
            // currentView names the view being processed only while its camera updates, and goes
            // back to 0 before the next view is looked at.
            RoomDraw_State().currentView = i;
            if (room->views[i].cameraId != -1) Camera_Update(CameraManager_Get(room->views[i].cameraId));
            RoomDraw_State().currentView = 0;
        } else {
            View_FollowLegacy(&room->views[i], room);
        }
    }
    room = Room_Current();
    if (!room) return;
    // The extents start inverted so that the first visible port replaces all four. Ports spanning
    // 0 to 640 and 640 to 1280 give a width of 1280, so an application surface 2560 wide yields a
    // scale of 2.
    float right = -999999.0f, bottom = -999999.0f, left = 999999.0f, top = 999999.0f;
    for (int32_t i = 0; i < 8; ++i) {
        // Clearing comes before the visibility test so that a view hidden since the last frame
        // does not keep its old mapping.
        View_ClearMapping(i);
        const CView& v = room->views[i];
        if (!v.visible) continue;
        const float px = static_cast<float>(v.xport), py = static_cast<float>(v.yport);
        const float pw = static_cast<float>(v.wport), ph = static_cast<float>(v.hport);
        View_SetMapping(i, px, py, pw, ph, v.xview, v.yview, v.wview, v.hview, v.angle, v.surfaceId, v.cameraId);
        right = std::fmax(right, px + pw);
        bottom = std::fmax(bottom, py + ph);
        left = std::fmin(left, px);
        top = std::fmin(top, py);
    }
    const RoomDrawState& d = RoomDraw_State();
    // With none visible the extents are negative: View_SetPortScale keeps the last valid scale.
    View_SetPortScale(static_cast<float>(d.appSurfaceWidth) / (right - left),
                      static_cast<float>(d.appSurfaceHeight) / (bottom - top));
}

// Makes the default camera show the given area and become the active one. The camera that was
// active before is returned, so the caller can put it back afterwards; nothing here restores it.
CCamera* Camera_SetViewArea(float x, float y, float w, float h, float angle) {
    CCamera* previous = CameraManager_Active();
    CCamera* camera = CameraManager_Get(Camera_DefaultId());
    if (!camera) camera = CameraManager_GetDefault();
    Camera_BuildForViewArea(x, y, w, h, angle, camera);
    CameraManager_SetActive(camera->id);
    return previous;
}

void Camera_BuildForViewArea(float x, float y, float w, float h, float angle, CCamera* camera) {
    if (!camera) return;
    // A camera that is not 2D gets its matrices built directly and never reads or fills the cache.
    if (!camera->is2D) {
        // The angle turns from degrees to radians with its sign flipped and tilts only the up
        // vector: 0 gives (0, 1, 0) and 90 gives about (-1, 0, 0).
        const float a = -angle * 0.017453292f;
        // The eye stands over the centre of the area at a distance equal to its width, looking
        // straight at the z = 0 plane. An area of 640 by 480 at the origin puts it at (320, 240,
        // -640).
        const float eye[3] = {x + w / 2, y + h / 2, -w};
        const float at[3] = {x + w / 2, y + h / 2, 0.0f};
        const float up[3] = {std::sin(a), std::cos(a), 0.0f};
        float view[16], proj[16];
        Matrix_BuildLookAt(view, eye, at, up);
        // The height to width ratio is replaced by 0 for an area of zero width, which avoids the
        // division.
        Matrix_BuildPerspective(proj, 1.0f, w != 0.0f ? -h / w : 0.0f, 1.0f, 32000.0f);
        Camera_SetViewMatrix(camera, view);
        Camera_SetProjMatrix(camera, proj);
        Camera_Apply(camera);
        GR_View_Area() = {x, y, w, h, angle};
        GR_View_SetCullRect(x, y, w, h, angle);
        return;
    }
    const int32_t now = PresentedFrames();
    for (CacheEntry& e : Cache()) {
        if (e.stamp < 0 || !e.camera) continue;
        const CCamera* c = e.camera;
        // All five values must match. Angles are compared as plain numbers, so 0 and 360 count as
        // different areas.
        if (Near(c->viewH, h) && Near(c->viewW, w) && Near(c->viewX, x) && Near(c->viewY, y) && Near(c->angle, angle)) {
            // Refreshing the stamp on a hit is what makes the replacement below pick the least
            // recently used area and not the oldest stored one.
            e.stamp = now;
            Camera_CopyFrom(camera, c);
            // Entries are stored only after Camera_RebuildMatrices has run, so the camera is
            // marked as needing no rebuild before it is applied.
            camera->dirty = false;
            Camera_Apply(camera);
            return;
        }
    }
    camera->viewX = x;
    camera->viewY = y;
    camera->viewW = w;
    camera->viewH = h;
    camera->angle = angle;
    Camera_RebuildMatrices(camera);
    Camera_Apply(camera);
    CacheEntry* slot = nullptr;
    for (CacheEntry& e : Cache()) {
        if (e.stamp < 0) {
            slot = &e;
            break;
        }
    }
    if (!slot) {
        // With no free slot, the one with the lowest stamp is reused. The strict comparison lets
        // the earlier slot win a tie: stamps 12, 9, 9 pick the second.
        slot = &Cache()[0];
        for (CacheEntry& e : Cache())
            if (e.stamp < slot->stamp) slot = &e;
    }
    // A slot's camera is allocated once and then overwritten on each reuse. The cache owns it
    // until Camera_ResetViewAreaCache deletes it.
    if (!slot->camera) slot->camera = new CCamera();
    Camera_CopyFrom(slot->camera, camera);
    slot->stamp = now;
}

void Camera_ResetViewAreaCache() {
    for (CacheEntry& e : Cache()) {
        delete e.camera;
        // The whole entry is replaced after the delete so that no slot keeps a pointer to a freed
        // camera.
        e = CacheEntry();
    }
}

void Camera_Install() {
    DataFile_HookLists().resetAssets.Add(CameraResetAssets);
}
