// The camera record, its matrices, following and scripts, and the camera table.
#include "engine/room/camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/code/method.h"
#include "engine/code/script.h"
#include "engine/core/error.h"
#include "engine/graphics/matrix_math.h"
#include "engine/graphics/matrix_store.h"
#include "engine/graphics/view.h"
#include "engine/object/collision/collision_tree.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/object/object.h"
#include "engine/room/camera_gc_proxy.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/room_state.h"
#include "engine/value/convert.h"
#include "engine/value/gc.h"
#include "engine/value/instance.h"

namespace {

using CameraTable = RoomState::Cameras;

// Cameras live in one table where the index is the camera's id, and CameraManager_Get tries two
// small caches before the slot itself. A view rectangle and angle become matrices in
// Camera_RebuildMatrices, and Camera_Apply hands those to the graphics side. An update either runs
// the camera's update script or follows its target. Scripts run on a shared instance that
// CameraManager_StartRoom makes and CameraManager_EndRoom drops. Code that frees a camera must
// also clear the table's other pointers to it.
CameraTable& Table() { return Room_State().cameras; }

constexpr float kDegToRad = 0.017453292f;
constexpr uint32_t kFollowSkipFlags = INSTANCE_FLAG_DESTROYED | INSTANCE_FLAG_DEACTIVATED | 0x100000u;

// Index 4*r+c is row r, column c. The projection must neither mix the axes nor divide by depth
// (element 11), and view x and y must not leak into depth, so a perspective projection gives
// false.
bool Is2D(const float p[16], const float v[16]) {
    return p[1] == 0 && p[2] == 0 && p[4] == 0 && p[6] == 0 && p[8] == 0 && p[9] == 0 && p[11] == 0 && v[2] == 0 &&
           v[6] == 0;
}

// Must run after either matrix changes. The product is view first, then projection, and the matrix
// setters return whether it could be inverted.
bool UpdateDerived(CCamera* c) {
    Matrix_Multiply(c->viewProjMatrix, c->viewMatrix, c->projMatrix);
    std::memcpy(c->invViewProjMatrix, c->viewProjMatrix, sizeof(c->invViewProjMatrix));
    const bool ok = Matrix_Invert(c->invViewProjMatrix);
    c->is2D = Is2D(c->projMatrix, c->viewMatrix);
    return ok;
}

// A view or projection matrix and its inverse, without the combined ones.
void StoreMatrix(float matrix[16], float inverse[16], const float m[16]) {
    // memmove allows m to be the camera's own matrix, where source and destination overlap.
    std::memmove(matrix, m, 16 * sizeof(float));
    std::memcpy(inverse, matrix, 16 * sizeof(float));
    Matrix_Invert(inverse);
}

// The eye and the point looked at share x and y, so the view runs along z, and the angle only
// turns the up vector: 0 gives (0, 1, 0) and 90 gives about (-1, 0, 0).
void BuildLookAt(float out[16], float cx, float cy, float eyeZ, float angle) {
    const float a = -angle * kDegToRad;
    const float eye[3] = {cx, cy, eyeZ};
    const float at[3] = {cx, cy, 0.0f};
    const float up[3] = {std::sin(a), std::cos(a), 0.0f};
    Matrix_BuildLookAt(out, eye, at, up);
}

// The proxy is only taken off the collector's roots, not deleted, so it can outlive the camera;
// its back pointer is cleared first so that it never leads to freed memory.
void FreeCamera(CCamera* camera) {
    if (camera->gcProxy) {
        camera->gcProxy->m_camera = nullptr;
        GC_RemoveRoot(camera->gcProxy);
        camera->gcProxy = nullptr;
    }
    delete camera;
}

// Numbers pass whatever their value, with no check that such a script exists; an object passes
// only when it is a method.
bool IsScriptReference(const RValue& v) {
    switch (RValue_Kind(&v)) {
        case VALUE_REAL:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL: return true;
        case VALUE_OBJECT: return ZMObjectBase_IsMethod(v.obj);
        default: return false;
    }
}

// Gives false only for the index -1, which lets Camera_Update fall back to following. Without a
// script instance nothing is called, yet the result is still true. The camera is not touched after
// the call, because the script may have destroyed it.
bool RunScript(CCamera* camera, const RValue& value) {
    CameraTable& t = Table();
    const EventContext saved = Event_GetContext();
    EventContext context = saved;
    context.object = camera->id;
    RValue result;
    RValue_InitUndefined(&result);
    if (RValue_Kind(&value) == VALUE_OBJECT && ZMObjectBase_IsMethod(value.obj)) {
        Event_SetContext(context);
        if (t.scriptInstance) {
            RValue callee;
            RValue_CopyConstruct(&callee, &value);  // the script may replace the camera's value
            Method_CallValue(t.scriptInstance, t.scriptInstance, &result, &callee, 0, nullptr);
            RValue_FreeIfNeeded(&callee);
        }
    } else {
        const int32_t index = RValue_ToInt32(&value);
        if (index == -1) return false;
        Event_SetContext(context);
        if (t.scriptInstance) Script_Perform(index, t.scriptInstance, t.scriptInstance, 0, &result, nullptr);
    }
    RValue_FreeIfNeeded(&result);
    Event_SetContext(saved);
    return true;
}

// One axis of following: the new view origin for a target at `pos`.
float FollowAxis(float pos, float viewPos, float viewSize, float border, float speed, float roomSize, bool haveRoom) {
    // Example: pos 600, view 0 to 640, border 100, speed 5, room 2000. 600 + 100 passes 640, so v
    // becomes 60, which fits the room, and the speed limit then cuts it to 5.
    float v;
    // With borders that meet or overlap there is no free zone in the middle, so the target is
    // centred: size 320, border 160 and pos 500 give 340.
    if (viewSize <= 2.0f * border) {
        v = pos - viewSize * 0.5f;
    } else if (viewPos > pos - border) {
        v = pos - border;
    } else if (pos + border > viewPos + viewSize) {
        v = pos + border - viewSize;
    } else {
        v = viewPos;
    }
    v = std::max(0.0f, v);
    // The far edge is applied after the near one and wins: a 300 wide room under a 640 wide view
    // gives -340.
    if (haveRoom && v + viewSize > roomSize) v = roomSize - viewSize;
    // A negative speed means no limit and 0 holds the view still. The limit comes last, so a view
    // outside the room returns to it in steps.
    if (speed >= 0.0f) {
        if (v < viewPos - speed) v = viewPos - speed;
        if (v > viewPos + speed) v = viewPos + speed;
    }
    return v;
}

void RemoveFromQuick(CCamera* camera) {
    for (CCamera*& q : Table().quick)
        if (q == camera) q = nullptr;
}

}  // namespace

// --- record -----------------------------------------------------------------------------

CCamera::CCamera() {
    float* ms[] = {projMatrix, viewMatrix, viewProjMatrix, invProjMatrix, invViewMatrix, invViewProjMatrix};
    for (float* m : ms) Matrix_Identity(m);
    // -1 is the index RunScript takes as no script. The slots need a valid value from the start,
    // as Camera_SetScript and the destructor free what they hold.
    RValue_InitReal(&beginScript, -1);
    RValue_InitReal(&endScript, -1);
    RValue_InitReal(&updateScript, -1);
}

CCamera::~CCamera() {
    RValue_FreeIfNeeded(&beginScript);
    RValue_FreeIfNeeded(&endScript);
    RValue_FreeIfNeeded(&updateScript);
}

// The view rectangle and angle are left alone, so a later Camera_RebuildMatrices replaces this
// matrix with one built from them.
bool Camera_SetViewMatrix(CCamera* camera, const float m[16]) {
    StoreMatrix(camera->viewMatrix, camera->invViewMatrix, m);
    return UpdateDerived(camera);
}

bool Camera_SetProjMatrix(CCamera* camera, const float m[16]) {
    StoreMatrix(camera->projMatrix, camera->invProjMatrix, m);
    return UpdateDerived(camera);
}

void Camera_RebuildMatrices(CCamera* camera) {
    const float cx = camera->viewX + camera->viewW * 0.5f;
    const float cy = camera->viewY + camera->viewH * 0.5f;
    float view[16], proj[16];
    if (camera->projMatrix[11] == 0.0f) {
        BuildLookAt(view, cx, cy, -16000.0f, camera->angle);
        // From an eye at z -16000, a depth range of 0 to 32000 covers world z from -16000 to
        // 16000.
        Matrix_BuildOrtho(proj, camera->viewW, camera->viewH, 0.0f, 32000.0f);
    } else {
        // The eye stands viewW away from the z = 0 plane. A frustum 1 wide at distance 1 is viewW
        // wide there, so the plane shows the view rectangle: for 640 by 360 the ratio is 0.5625,
        // and 640 times that is 360.
        BuildLookAt(view, cx, cy, -camera->viewW, camera->angle);
        const float h = camera->viewW != 0.0f ? -camera->viewH / camera->viewW : 0.0f;
        Matrix_BuildPerspective(proj, 1.0f, h, 1.0f, 32000.0f);
    }
    // The combined matrices follow from the final pair alone, so they are
    // worked out once, after both are stored.
    StoreMatrix(camera->viewMatrix, camera->invViewMatrix, view);
    StoreMatrix(camera->projMatrix, camera->invProjMatrix, proj);
    UpdateDerived(camera);
    camera->dirty = false;
}

void Camera_Apply(CCamera* camera) {
    if (!camera) return;
    if (camera->dirty) Camera_RebuildMatrices(camera);
    GR_View_UpdateFromMatrices(camera->viewMatrix, camera->projMatrix, camera->invViewMatrix,
                               camera->invViewProjMatrix);
    float proj[16];
    std::memcpy(proj, camera->projMatrix, sizeof(proj));
    // Element 1 of each row feeds the output y. Only this copy is negated; the camera and
    // GR_View_UpdateFromMatrices keep the unflipped projection.
    for (int r = 0; r < 4; ++r) proj[r * 4 + 1] = -proj[r * 4 + 1];
    GR_Matrix_Set(MATRIX_VIEW, camera->viewMatrix);
    GR_Matrix_Set(MATRIX_PROJECTION, proj);
}

CInstance* Camera_FindTarget(int32_t target) {
    if (target < 0) return nullptr;
    // Targets share one number range: 0 to 99999 is an object index, anything above is an instance
    // id.
    if (target <= 99999) {
        CObject* object = Object_GetByIndex(target);
        if (!object) return nullptr;
        for (CObjectInstanceNode* n = object->m_instances.first; n; n = n->next)
            if (n->instance && (n->instance->m_instanceFlags & kFollowSkipFlags) == 0) return n->instance;
        return nullptr;
    }
    CInstance* instance = Instance_Find(target);
    if (!instance || (instance->m_instanceFlags & kFollowSkipFlags) != 0) return nullptr;
    return instance;
}

void Camera_Update(CCamera* camera) {
    if (!camera) return;
    const int32_t id = camera->id;
    if (RunScript(camera, camera->updateScript)) {
        // The script may have destroyed or replaced the camera.
        camera = CameraManager_Get(id);
    } else if (camera->target >= 0) {
        if (CInstance* instance = Camera_FindTarget(camera->target)) {
            if (instance->m_instanceFlags & 0x8u) Compute_BoundingBox(instance, true);
            const float ix = std::floor(instance->m_x);
            const float iy = std::floor(instance->m_y);
            CRoom* room = Room_Current();
            const float roomW = room ? static_cast<float>(room->width) : 0.0f;
            const float roomH = room ? static_cast<float>(room->height) : 0.0f;
            camera->viewX = FollowAxis(ix, camera->viewX, camera->viewW, camera->hBorder, camera->hSpeed, roomW,
                                       room != nullptr);
            camera->viewY = FollowAxis(iy, camera->viewY, camera->viewH, camera->vBorder, camera->vSpeed, roomH,
                                       room != nullptr);
            Camera_RebuildMatrices(camera);
        }
    }
    // Turns fields changed by setters, in the script or earlier, into matrices. The pointer is
    // null when the script destroyed the camera.
    if (camera && camera->dirty) Camera_RebuildMatrices(camera);
}

bool Camera_RunBeginScript(CCamera* camera) { return camera ? RunScript(camera, camera->beginScript) : false; }
bool Camera_RunEndScript(CCamera* camera) { return camera ? RunScript(camera, camera->endScript) : false; }

// Copies the finished matrices without inverting again. The id, target, speeds, borders, scripts
// and dirty flag stay the destination's own.
void Camera_CopyFrom(CCamera* camera, const CCamera* source) {
    std::memcpy(camera->projMatrix, source->projMatrix, sizeof(camera->projMatrix));
    std::memcpy(camera->viewMatrix, source->viewMatrix, sizeof(camera->viewMatrix));
    std::memcpy(camera->viewProjMatrix, source->viewProjMatrix, sizeof(camera->viewProjMatrix));
    std::memcpy(camera->invProjMatrix, source->invProjMatrix, sizeof(camera->invProjMatrix));
    std::memcpy(camera->invViewMatrix, source->invViewMatrix, sizeof(camera->invViewMatrix));
    std::memcpy(camera->invViewProjMatrix, source->invViewProjMatrix, sizeof(camera->invViewProjMatrix));
    camera->viewX = source->viewX;
    camera->viewY = source->viewY;
    camera->viewW = source->viewW;
    camera->viewH = source->viewH;
    camera->angle = source->angle;
    camera->is2D = source->is2D;
}

void Camera_SetScript(CCamera* camera, RValue* slot, const RValue& value, const char* builtinName) {
    if (!IsScriptReference(value)) ReportError("%s :: invalid script reference", builtinName);
    const bool isStruct = RValue_Kind(&value) == VALUE_OBJECT;
    // A number needs no collector support. A method is a collected object, so the first one stored
    // gives the camera a rooted proxy, which is then kept until FreeCamera.
    if (isStruct && !camera->gcProxy) {
        camera->gcProxy = new Camera_GCProxy(camera);
        GC_AddRoot(camera->gcProxy);
    }
    if (camera->gcProxy) GC_PushContext(camera->gcProxy);
    RValue copy;
    // Copied before the old value is freed, since value may be the slot itself; the plain
    // assignment below then hands the copy over, so it is not freed here.
    RValue_CopyConstruct(&copy, &value);
    RValue_FreeIfNeeded(slot);
    *slot = copy;
    if (camera->gcProxy) {
        if (isStruct) GC_WriteBarrier(camera->gcProxy, slot->obj);
        GC_PopContext(1);
    }
}

// --- table ------------------------------------------------------------------------------

CCamera* CameraManager_Create() {
    CameraTable& t = Table();
    CCamera* camera = new CCamera();
    const int32_t capacity = static_cast<int32_t>(t.cameras.size());
    int32_t slot = -1;
    // This search skips slots below firstAutoSlot, and freeFrom is a mark below which every slot
    // is taken, so the larger of the two is the earliest place worth looking.
    const int32_t from = std::max({0, t.firstAutoSlot, t.freeFrom});
    for (int32_t i = from; i < capacity; ++i) {
        if (!t.cameras[static_cast<size_t>(i)]) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        slot = capacity;
        t.cameras.resize(std::max(static_cast<size_t>(capacity) * 2, static_cast<size_t>(slot) + 1), nullptr);
    }
    // Only a search that began at freeFrom proves the slots before the new one are taken; one that
    // began later may have skipped gaps.
    if (from == t.freeFrom) t.freeFrom = slot + 1;
    t.cameras[static_cast<size_t>(slot)] = camera;
    camera->id = slot;
    t.lastFoundIndex = slot;
    return camera;
}

CCamera* CameraManager_CreateForRoomView(float x, float y, float w, float h, float hSpeed, float vSpeed, float hBorder,
                                         float vBorder, int32_t target) {
    CCamera* camera = CameraManager_Create();
    camera->viewX = x;
    camera->viewY = y;
    camera->viewW = w;
    camera->viewH = h;
    camera->hSpeed = hSpeed;
    camera->vSpeed = vSpeed;
    camera->hBorder = hBorder;
    camera->vBorder = vBorder;
    camera->target = target;
    camera->angle = 0;
    Camera_RebuildMatrices(camera);
    return camera;
}

CCamera* CameraManager_Clone(int32_t id) {
    CCamera* source = CameraManager_Get(id);
    if (!source) return nullptr;
    CCamera* camera = CameraManager_Create();
    source = CameraManager_Get(id);  // the table may have grown
    camera->viewX = source->viewX;
    camera->viewY = source->viewY;
    camera->viewW = source->viewW;
    camera->viewH = source->viewH;
    camera->hSpeed = source->hSpeed;
    camera->vSpeed = source->vSpeed;
    camera->hBorder = source->hBorder;
    camera->vBorder = source->vBorder;
    camera->angle = source->angle;
    camera->target = source->target;
    // Going through the setter gives the copy its own proxy and its own hold on each method, which
    // a plain copy of the values would not.
    Camera_SetScript(camera, &camera->beginScript, source->beginScript, "camera_set_begin_script");
    Camera_SetScript(camera, &camera->endScript, source->endScript, "camera_set_end_script");
    Camera_SetScript(camera, &camera->updateScript, source->updateScript, "camera_set_update_script");
    // Taken from the source instead of rebuilt, so matrices set by hand survive the cloning.
    Camera_SetViewMatrix(camera, source->viewMatrix);
    Camera_SetProjMatrix(camera, source->projMatrix);
    camera->roomOwned = true;
    camera->keepAtRoomEnd = source->keepAtRoomEnd;
    return camera;
}

CCamera* CameraManager_Get(int32_t id) {
    CameraTable& t = Table();
    const int32_t capacity = static_cast<int32_t>(t.cameras.size());
    if (t.lastFoundIndex >= 0 && t.lastFoundIndex < capacity) {
        CCamera* c = t.cameras[static_cast<size_t>(t.lastFoundIndex)];
        if (c && c->id == id) return c;
    }
    for (CCamera* q : t.quick)
        if (q && q->id == id) return q;
    if (id < 0 || id >= capacity) return nullptr;
    // A camera's id is its slot (Create and Insert give it that id).
    CCamera* c = t.cameras[static_cast<size_t>(id)];
    if (c && c->id == id) {
        t.lastFoundIndex = id;
        return c;
    }
    return nullptr;
}

// This fallback is separate from the camera named by Camera_DefaultId, though it takes an ordinary
// slot and id in the table.
CCamera* CameraManager_GetDefault() {
    CameraTable& t = Table();
    if (!t.fallback) t.fallback = CameraManager_Create();
    return t.fallback;
}

void CameraManager_SetActive(int32_t id) { Table().active = id == -1 ? nullptr : CameraManager_Get(id); }
bool Camera_ActiveIsPerspective() {
    const CCamera* camera = CameraManager_Active();
    return camera != nullptr && camera->projMatrix[11] != 0.0f;
}

CCamera* CameraManager_Active() { return Table().active; }

void CameraManager_Destroy(int32_t id) {
    CameraTable& t = Table();
    const int32_t capacity = static_cast<int32_t>(t.cameras.size());
    int32_t slot = -1;
    if (t.lastFoundIndex >= 0 && t.lastFoundIndex < capacity && t.cameras[static_cast<size_t>(t.lastFoundIndex)] &&
        t.cameras[static_cast<size_t>(t.lastFoundIndex)]->id == id) {
        slot = t.lastFoundIndex;
    } else if (id >= 0 && id < capacity && t.cameras[static_cast<size_t>(id)] &&
               t.cameras[static_cast<size_t>(id)]->id == id) {
        slot = id;  // the camera's slot
    }
    if (slot < 0) return;
    CCamera* camera = t.cameras[static_cast<size_t>(slot)];
    // Every pointer to the camera must go before it is freed, or later lookups would reach freed
    // memory.
    if (t.active == camera) t.active = nullptr;
    if (t.fallback == camera) t.fallback = nullptr;
    RemoveFromQuick(camera);
    t.cameras[static_cast<size_t>(slot)] = nullptr;
    t.freeFrom = std::min(t.freeFrom, slot);
    if (t.lastFoundIndex == slot) t.lastFoundIndex = -1;
    FreeCamera(camera);
    CameraManager_RebuildQuick();
}

void CameraManager_RebuildQuick() {
    CameraTable& t = Table();
    CRoom* room = Room_Current();
    if (!room) return;
    t.quick[0] = t.defaultId == -1 ? nullptr : CameraManager_Get(t.defaultId);
    // Cleared before refilling because CameraManager_Get searches this same list during the loop
    // below.
    for (int i = 0; i < 8; ++i) t.quick[1 + i] = nullptr;
    for (int i = 0; i < 8; ++i) {
        const int32_t id = room->views[i].cameraId;
        t.quick[1 + i] = id == -1 ? nullptr : CameraManager_Get(id);
    }
}

void CameraManager_StartRoom() {
    CameraTable& t = Table();
    if (!t.scriptInstance) {
        t.scriptInstance = Layer_MakeScriptInstance();
        GC_AddRoot(t.scriptInstance);
    }
    CameraManager_RebuildQuick();
}

namespace {
void DropScriptInstance() {
    CameraTable& t = Table();
    if (!t.scriptInstance) return;
    GCObjectContainer* roots = GC_GetRootContainer();
    if (roots && roots->Contains(t.scriptInstance)) GC_RemoveRoot(t.scriptInstance);
    t.scriptInstance = nullptr;
}
}  // namespace

void CameraManager_EndRoom() {
    CameraTable& t = Table();
    DropScriptInstance();
    // Starts at firstAutoSlot, so cameras in lower slots stay even when room-owned. Destroying
    // empties a slot without shrinking the table, which keeps the index valid.
    for (size_t i = static_cast<size_t>(std::max(0, t.firstAutoSlot)); i < t.cameras.size(); ++i) {
        CCamera* c = t.cameras[i];
        if (c && c->roomOwned && !c->keepAtRoomEnd) CameraManager_Destroy(c->id);
    }
    // Needed after the loop, since each destroy can refill the list from the current room.
    for (CCamera*& q : t.quick) q = nullptr;
}

void CameraManager_FreeAll() {
    CameraTable& t = Table();
    for (CCamera*& c : t.cameras) {
        if (c) FreeCamera(c);
        c = nullptr;
    }
    for (CCamera*& q : t.quick) q = nullptr;
    t.active = nullptr;
    t.fallback = nullptr;
    t.lastFoundIndex = -1;
    t.freeFrom = 0;
    DropScriptInstance();
}

void CameraManager_Insert(CCamera* camera, int32_t slot) {
    CameraTable& t = Table();
    if (slot < 0) {
        delete camera;
        return;
    }
    size_t capacity = t.cameras.size();
    if (static_cast<size_t>(slot) >= capacity) {
        size_t grown = capacity * 2;
        // Doubling is used when it reaches the slot: from 4, slot 5 gives 8, while slot 20 gives
        // 36.
        if (grown <= static_cast<size_t>(slot)) grown = static_cast<size_t>(slot) + 16;
        t.cameras.resize(grown, nullptr);
    }
    if (CCamera* old = t.cameras[static_cast<size_t>(slot)]) CameraManager_Destroy(old->id);
    t.cameras[static_cast<size_t>(slot)] = camera;
    camera->id = slot;
}

int32_t CameraManager_Capacity() { return static_cast<int32_t>(Table().cameras.size()); }
int32_t CameraManager_FirstAutoSlot() { return Table().firstAutoSlot; }
void CameraManager_SetFirstAutoSlot(int32_t slot) { Table().firstAutoSlot = slot; }
int32_t CameraManager_LastFoundIndex() { return Table().lastFoundIndex; }
CInstance* CameraManager_ScriptInstance() { return Table().scriptInstance; }
int32_t Camera_DefaultId() { return Table().defaultId; }
void Camera_SetDefaultId(int32_t id) { Table().defaultId = id; }

void Camera_ResetAll() {
    // Must come before the table is reassigned, which would drop the camera pointers without
    // freeing them.
    CameraManager_FreeAll();
    CameraTable& t = Table();
    t.cameras.assign(1, nullptr);
    t.firstAutoSlot = 0;
    t.defaultId = -1;
    Camera_ResetViewAreaCache();
}
