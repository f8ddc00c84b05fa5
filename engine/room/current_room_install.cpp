// The current room's engine-held instances and name.
#include "engine/room/current_room_install.h"

#include "engine/object/instance.h"
#include "engine/room/camera.h"
#include "engine/room/layer/layer.h"
#include "engine/room/room.h"
#include "engine/value/current_room_provider.h"

namespace {

// Holds no state: each call asks for the current room anew, so changing rooms needs no new
// installation.
class CCurrentRoomProvider final : public ICurrentRoomProvider {
public:
    // Without a current room there are no roots. Missing instances are skipped and the rest packed
    // from index 0, so the caller's array needs space for two entries.
    int EngineRoots(ZMObjectBase** out) override {
        if (Room_Current() == nullptr) return 0;
        int n = 0;
        if (CInstance* layer = Layer_GetScriptInstance()) out[n++] = layer;
        if (CInstance* camera = CameraManager_ScriptInstance()) out[n++] = camera;
        return n;
    }
    const char* CurrentRoomName() override {
        const CRoom* room = Room_Current();
        return room != nullptr ? room->name : nullptr;
    }
};

CCurrentRoomProvider g_provider;

}  // namespace

ICurrentRoomProvider& CurrentRoom_EngineProvider() { return g_provider; }

void CurrentRoom_InstallProvider() { CurrentRoom_SetProvider(&g_provider); }
