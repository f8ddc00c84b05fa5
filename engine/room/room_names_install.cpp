// The rooms by name and their names, from the room table.
#include "engine/room/room_names_install.h"

#include "engine/assets/asset_name_providers.h"
#include "engine/room/room.h"

namespace {

class CRoomNamesProvider final : public IRoomNamesProvider {
public:
    int32_t Find(const char* name) override { return Room_FindByName(name); }
    const char* Name(int32_t index) override { return Room_Exists(index) ? Room_GetName(index) : nullptr; }
};

CRoomNamesProvider g_provider;

}  // namespace

IRoomNamesProvider& RoomNames_EngineProvider() { return g_provider; }

void RoomNames_InstallProvider() { RoomNames_SetProvider(&g_provider); }
