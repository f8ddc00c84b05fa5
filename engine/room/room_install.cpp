// Room_Install: the ROOM loader, the general header's room fields and the
// seams through which variables and event dispatch reach the current room.
// Entries already installed (by an embedding test, say) are kept.
#include "engine/code/code.h"
#include "engine/core/seam_fill.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/general_settings.h"
#include "engine/object/event_dispatch.h"
#include "engine/object/instance.h"
#include "engine/room/camera.h"
#include "engine/room/layer.h"
#include "engine/room/layer_services.h"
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



bool RoomExists() { return Room_Current() != nullptr; }
bool RoomPersistent() {
    const CRoom* room = Room_Current();
    return room != nullptr && room->persistent != 0;
}
CInstance* FirstActive() {
    const CRoom* room = Room_Current();
    return room != nullptr ? room->activeInstances.head : nullptr;
}
CInstance* FirstInactive() {
    const CRoom* room = Room_Current();
    return room != nullptr ? room->inactiveInstances.head : nullptr;
}
CInstance* NextInList(CInstance* instance) { return instance->m_pRoomNext; }

// The room order and the ids of new tiles come from the general header.
void TakeOrderFromHeader() {
    const GeneralHeader& header = GeneralInfo_State();
    Room_SetOrder(header.roomOrder.data(), static_cast<int32_t>(header.roomOrder.size()));
    Room_SetLastTileId(header.highestTileId);
}

}  // namespace

void Room_Install() {
    LayerServices_Install();
    ChunkLoaders_Register(ChunkTag("ROOM"), nullptr, Room_LoadChunk);
    DataFile_HookLists().resetAssets.Add(ResetAssets);
    DataFile_HookLists().headerLoaded.Add(TakeOrderFromHeader);

    WorldServices& world = World_Services();
    Seam_SetIfEmpty(world.roomExists, RoomExists);
    Seam_SetIfEmpty(world.roomPersistent, RoomPersistent);
    Seam_SetIfEmpty(world.firstActive, FirstActive);
    Seam_SetIfEmpty(world.nextActive, NextInList);
    Seam_SetIfEmpty(world.firstInactive, FirstInactive);
    Seam_SetIfEmpty(world.nextInactive, NextInList);
    Seam_SetIfEmpty(world.activationChangeCount, Room_ActivationChangeCount);
    Seam_SetIfEmpty(world.activationChangeAt, Room_ActivationChangeAt);
}

// Rooms go before the instances and objects they hold.
void Room_ShutDown() {
    Room_FreeAll();
    Camera_ResetAll();
    Room_ClearCarried();
    RoomInstances_Reset();
}
