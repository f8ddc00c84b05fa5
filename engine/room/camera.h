// Cameras and views: the camera record, the global camera table with its id
// scheme (a camera's id is its slot), the matrices built from a view
// rectangle, target following, the camera scripts, the default camera, and
// the per-frame view update (View_UpdateAll) that runs before a room is
// drawn. Main thread only.
//
// Camera scripts may create, change or destroy cameras. Code that holds a
// camera across a script therefore looks it up again by id afterwards.
#pragma once

#include <cstdint>

#include "engine/value/value.h"

class CInstance;
class CRoom;
class Camera_GCProxy;
struct LegacyView;

class CCamera {
public:
    CCamera();
    ~CCamera();
    CCamera(const CCamera&) = delete;
    CCamera& operator=(const CCamera&) = delete;

    Camera_GCProxy* gcProxy = nullptr;
    float projMatrix[16];
    float viewMatrix[16];
    float viewProjMatrix[16];
    float invProjMatrix[16];
    float invViewMatrix[16];
    float invViewProjMatrix[16];
    float viewX = 0, viewY = 0, viewW = 0, viewH = 0;
    float hSpeed = 0, vSpeed = 0;
    float hBorder = 0, vBorder = 0;
    float angle = 0;
    int32_t target = -1;
    int32_t id = -1;
    RValue beginScript;
    RValue endScript;
    RValue updateScript;
    bool is2D = true;
    bool dirty = false;
    bool roomOwned = false;
    bool keepAtRoomEnd = false;
};

// --- matrices and per-camera operations -----------------------------------------------
// Set a matrix and everything derived; false when the view-projection has no inverse.
bool Camera_SetViewMatrix(CCamera* camera, const float m[16]);
bool Camera_SetProjMatrix(CCamera* camera, const float m[16]);
// The 2D (or, for a perspective projection, perspective) build from the view rectangle.
void Camera_RebuildMatrices(CCamera* camera);
// Makes the camera's matrices current on the device (projection with y negated).
void Camera_Apply(CCamera* camera);
// Update script, or target following (once per frame per view).
void Camera_Update(CCamera* camera);
// Run the begin / end script; false when the stored script is the index -1.
bool Camera_RunBeginScript(CCamera* camera);
bool Camera_RunEndScript(CCamera* camera);
// Matrices, view rectangle and angle (the view-area cache).
void Camera_CopyFrom(CCamera* camera, const CCamera* source);
// Stores a script value (builtin name for the "invalid script reference" error).
void Camera_SetScript(CCamera* camera, RValue* slot, const RValue& value, const char* builtinName);
// Finds the followed instance of a target (object index or instance id); null when none.
CInstance* Camera_FindTarget(int32_t target);

// --- the camera table -------------------------------------------------------------------
CCamera* CameraManager_Create();
CCamera* CameraManager_CreateForRoomView(float x, float y, float w, float h, float hSpeed, float vSpeed, float hBorder,
                                         float vBorder, int32_t target);
CCamera* CameraManager_Clone(int32_t id);
CCamera* CameraManager_Get(int32_t id);
CCamera* CameraManager_GetDefault();  // the fallback camera, made when missing
void CameraManager_SetActive(int32_t id);
CCamera* CameraManager_Active();
// True while the active camera has a perspective projection.
bool Camera_ActiveIsPerspective();
void CameraManager_Destroy(int32_t id);
void CameraManager_StartRoom();
void CameraManager_EndRoom();
void CameraManager_FreeAll();
// Inserts a camera at a slot (-1: a free slot); a camera already there is destroyed.
void CameraManager_Insert(CCamera* camera, int32_t slot);
void CameraManager_RebuildQuick();
int32_t CameraManager_Capacity();
int32_t CameraManager_FirstAutoSlot();
void CameraManager_SetFirstAutoSlot(int32_t slot);
int32_t CameraManager_LastFoundIndex();
CInstance* CameraManager_ScriptInstance();

int32_t Camera_DefaultId();
void Camera_SetDefaultId(int32_t id);

// Points the default camera at an area and makes it active; returns the camera
// that was active before.
CCamera* Camera_SetViewArea(float x, float y, float w, float h, float angle);
void Camera_BuildForViewArea(float x, float y, float w, float h, float angle, CCamera* camera);
// Empties the view-area cache (game start, tests).
void Camera_ResetViewAreaCache();

// Per frame before the views are drawn: camera updates or legacy following,
// the view-mapping slots and the port scales.
void View_UpdateAll();
// Legacy following of one view (no cameras), clamped to the room.
void View_FollowLegacy(LegacyView* view, const CRoom* room);

// Start-up: the host's data-load hook of the cameras.
void Camera_Install();

// --- rooms' cameras ---------------------------------------------------------------------
// A new room-owned camera built from a view record of the data file; its id.
int32_t Camera_FromRoomView(float x, float y, float w, float h, int32_t hBorder, int32_t vBorder, int32_t hSpeed,
                            int32_t vSpeed, int32_t followObject);
// A copy of a camera owned by a running room; its id (-1 when none).
int32_t Camera_CopyForRoom(int32_t id);
// Marks a camera as not owned by a running room (room_duplicate).
void Camera_ReleaseRoomOwnership(int32_t id);
// Keep-at-room-end mark of a view camera.
void Camera_SetKeepAtRoomEnd(int32_t id, bool keep);
// After the ROOM chunk: the first slot for new cameras is the slot of the last camera made.
void CameraManager_AfterRoomChunk();
// Back to the start of the program (tests): every camera freed, ids reset.
void Camera_ResetAll();
// camera_* and view_* builtins.
void Camera_RegisterBuiltins();
