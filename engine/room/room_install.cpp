// Room_Install: the ROOM loader, the general header's room fields and the
// rooms' provider, through which event dispatch and the with-walks reach the
// current room.
#include "engine/code/code.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/object/instance.h"
#include "engine/object/instance_lists.h"
#include "engine/object/room_provider.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/room/room_instances.h"
#include "engine/room/room_lifecycle.h"
#include "engine/room/tilemap.h"

namespace {

// Start of every main pass: the room tables and the creation code of their
// placed instances are emptied, and the layer system follows the general
// header (major version word 2 or more).
void ResetAssets() {
    Room_ResetAll();
    Code_FreeRoomCode();
    Layer_SetSystemOn(GeneralInfo_State().version2);
}

// The current room and its instance lists, as the code below the rooms
// reaches them.
class CRoomProvider final : public IRoomProvider {
public:
    bool Exists() override { return Room_Current() != nullptr; }
    // Room_Current() is the room of this record.
    const CurrentRoomRecord* RoomBeingPlayed() override { return &InstanceLists_CurrentRoom(); }
    bool Persistent() override {
        const CRoom* room = Room_Current();
        return room != nullptr && room->persistent != 0;
    }
    CInstance* FirstActive() override {
        const CRoom* room = Room_Current();
        return room != nullptr ? room->activeInstances.head : nullptr;
    }
    CInstance* NextActive(CInstance* instance) override { return instance->m_pRoomNext; }
    CInstance* FirstInactive() override {
        const CRoom* room = Room_Current();
        return room != nullptr ? room->inactiveInstances.head : nullptr;
    }
    CInstance* NextInactive(CInstance* instance) override { return instance->m_pRoomNext; }
    int32_t ActivationChangeCount() override { return Room_ActivationChangeCount(); }
    CInstance* ActivationChangeAt(int32_t index) override { return Room_ActivationChangeAt(index); }
    // The port's corners through the inverse view-projection, as the
    // window-to-room mapping takes them.
    bool CameraCorners(int32_t cameraId, float corners[8]) override {
        CCamera* camera = CameraManager_Get(cameraId);
        if (camera == nullptr) return false;
        if (camera->dirty) Camera_RebuildMatrices(camera);
        const float* m = camera->invViewProjMatrix;
        const float ndc[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
        for (int i = 0; i < 4; ++i) {
            const float b = ndc[i][0], a = ndc[i][1];
            corners[2 * i] = m[0] * b + m[4] * a + m[12];
            corners[2 * i + 1] = m[1] * b + m[5] * a + m[13];
        }
        return true;
    }
    void QueueDepthChange(CInstance* instance) override { Layer_QueueDepthChange(instance); }
    bool LayerIsStatic(int32_t layerId) override { return Layer_IsStaticInCurrentRoom(layerId); }
    void RemoveFromLayer(CInstance* instance) override { Layer_RemoveInstanceFromCurrentRoom(instance); }
    bool AddToLayer(CInstance* instance, int32_t layerId) override {
        return Layer_AddInstanceInCurrentRoom(instance, layerId);
    }
    bool Size(int32_t* width, int32_t* height) override {
        const CRoom* room = Room_Current();
        if (room == nullptr) return false;
        *width = room->width;
        *height = room->height;
        return true;
    }
    bool Speed(int32_t* speed) override {
        const CRoom* room = Room_Current();
        if (room == nullptr) return false;
        *speed = room->speed;
        return true;
    }
    bool ActiveCameraIsPerspective() override { return Camera_ActiveIsPerspective(); }
    CInstance* CreateInstance(float x, float y, int32_t depth, int32_t object) override {
        CRoom* room = Room_Current();
        return room != nullptr ? Room_CreateInstanceAtDepth(room, x, y, depth, object) : nullptr;
    }
    CInstance* CreateInstanceOnLayer(float x, float y, int32_t layerId, int32_t object) override {
        CRoom* room = Room_Current();
        return room != nullptr ? Room_CreateInstanceOnLayer(room, x, y, Layer_Find(room, layerId), object) : nullptr;
    }
    CInstance* CreateInstanceOnNamedLayer(float x, float y, const char* layerName, int32_t object) override {
        CRoom* room = Room_Current();
        if (room == nullptr) return nullptr;
        return Room_CreateInstanceOnLayer(room, x, y, Layer_FindByName(room, layerName), object);
    }
    void AddInstance(CInstance* instance) override {
        if (CRoom* room = Room_Current()) Room_AddInstance(room, instance);
    }
    void ForgetInstance(CInstance* instance) override { Layer_ForgetInstance(instance); }
};

CRoomProvider g_provider;

// The room order and the ids of new tiles come from the general header.
void TakeOrderFromHeader() {
    const GeneralHeader& header = GeneralInfo_State();
    Room_SetOrder(header.roomOrder.data(), static_cast<int32_t>(header.roomOrder.size()));
    Room_SetLastTileId(header.highestTileId);
}

}  // namespace

void Room_Install() {
    ChunkLoaders_Register(ChunkTag("ROOM"), nullptr, Room_LoadChunk);
    DataFile_HookLists().resetAssets.Add(ResetAssets);
    DataFile_HookLists().headerLoaded.Add(TakeOrderFromHeader);
    Room_SetProvider(&g_provider);
}

IRoomProvider& Room_EngineProvider() { return g_provider; }
