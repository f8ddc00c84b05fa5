// The rooms (engine/room) as the code below them reaches them: whether a
// room is current and whether it is persistent, its active and deactivated
// instance lists in list order, this frame's pending activation changes, and
// the corners of a camera's view, the depth list and layers the instance
// variables reach, the current room's size and speed and the active
// camera's projection, and instances made in the current room.
// The room area installs its provider at start-up (Room_Install); until
// then, and in tests that install none, the null object answers: there is
// no room, so its lists are empty.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class CInstance;
struct CurrentRoomRecord;

class IRoomProvider {
public:
    // A room is current; it is persistent.
    virtual bool Exists() = 0;
    virtual bool Persistent() = 0;
    // The record of the room being played (engine/object/instance_lists.h)
    // when Exists() answers exactly whether its room is set, so a caller may
    // read it in place; null when Exists() has to be asked.
    virtual const CurrentRoomRecord* RoomBeingPlayed() = 0;
    // The current room's active and deactivated lists (null: the end).
    virtual CInstance* FirstActive() = 0;
    virtual CInstance* NextActive(CInstance* instance) = 0;
    virtual CInstance* FirstInactive() = 0;
    virtual CInstance* NextInactive(CInstance* instance) = 0;
    // The activation changes of this frame, not yet applied to the lists.
    virtual int32_t ActivationChangeCount() = 0;
    virtual CInstance* ActivationChangeAt(int32_t index) = 0;

    // --- cameras, as the frame passes' view regions reach them --------------------------
    // The corners of the camera's view (top-left, top-right, bottom-right,
    // bottom-left) in room coordinates under the inverse of its
    // view-projection matrix, the camera brought up to date first; false when
    // there is no such camera.
    virtual bool CameraCorners(int32_t cameraId, float corners[8]) = 0;

    // --- the instance variables: depth and layers ---------------------------------
    // Queues the instance for the depth-change pass unless already queued.
    virtual void QueueDepthChange(CInstance* instance) = 0;
    // The id names a layer of the current room that was not made
    // automatically for a depth.
    virtual bool LayerIsStatic(int32_t layerId) = 0;
    // Takes the instance off its layer of the current room, and puts it on
    // the current room's layer with this id (false: there is no such layer).
    virtual void RemoveFromLayer(CInstance* instance) = 0;
    virtual bool AddToLayer(CInstance* instance, int32_t layerId) = 0;

    // --- the current room and camera, as the device core and the assets reach them ---------
    // The current room's width and height, and its speed; false without a room.
    virtual bool Size(int32_t* width, int32_t* height) = 0;
    virtual bool Speed(int32_t* speed) = 0;
    // The active camera has a perspective projection; false without one.
    virtual bool ActiveCameraIsPerspective() = 0;

    // --- instances entering the current room and leaving its records ---------------
    // A new instance with a new id in the current room, in its lists, on its
    // layers and in the id table; no event runs. Null when no room is
    // current; on a layer, null when the current room has no layer with the
    // id or name.
    virtual CInstance* CreateInstance(float x, float y, int32_t depth, int32_t object) = 0;
    virtual CInstance* CreateInstanceOnLayer(float x, float y, int32_t layerId, int32_t object) = 0;
    virtual CInstance* CreateInstanceOnNamedLayer(float x, float y, const char* layerName, int32_t object) = 0;
    // Takes an instance made elsewhere (instance_copy) into the current room.
    virtual void AddInstance(CInstance* instance) = 0;
    // An instance about to be freed or unlinked leaves the pending layer moves.
    virtual void ForgetInstance(CInstance* instance) = 0;

protected:
    ~IRoomProvider() = default;
};

// No rooms: none is current, every list is empty.
class CNullRoomProvider : public IRoomProvider {
public:
    bool Exists() override { return false; }
    bool Persistent() override { return false; }
    const CurrentRoomRecord* RoomBeingPlayed() override { return nullptr; }
    CInstance* FirstActive() override { return nullptr; }
    CInstance* NextActive(CInstance*) override { return nullptr; }
    CInstance* FirstInactive() override { return nullptr; }
    CInstance* NextInactive(CInstance*) override { return nullptr; }
    int32_t ActivationChangeCount() override { return 0; }
    CInstance* ActivationChangeAt(int32_t) override { return nullptr; }
    bool CameraCorners(int32_t, float*) override { return false; }
    void QueueDepthChange(CInstance*) override {}
    bool LayerIsStatic(int32_t) override { return false; }
    void RemoveFromLayer(CInstance*) override {}
    bool AddToLayer(CInstance*, int32_t) override { return false; }
    bool Size(int32_t*, int32_t*) override { return false; }
    bool Speed(int32_t*) override { return false; }
    bool ActiveCameraIsPerspective() override { return false; }
    CInstance* CreateInstance(float, float, int32_t, int32_t) override { return nullptr; }
    CInstance* CreateInstanceOnLayer(float, float, int32_t, int32_t) override { return nullptr; }
    CInstance* CreateInstanceOnNamedLayer(float, float, const char*, int32_t) override { return nullptr; }
    void AddInstance(CInstance*) override {}
    void ForgetInstance(CInstance*) override {}
};

// The installed provider (the null object until one is installed).
IRoomProvider& Room_Provider();
// Installs a provider (null: the null object) and returns the one before.
IRoomProvider* Room_SetProvider(IRoomProvider* provider);
// True while the null object answers.
bool Room_ProviderIsNull();
// The installed provider's RoomBeingPlayed(), or null.
namespace room_provider_detail {
extern const CurrentRoomRecord* g_roomBeingPlayed;
}  // namespace room_provider_detail
inline const CurrentRoomRecord* Room_BeingPlayedView() { return room_provider_detail::g_roomBeingPlayed; }
