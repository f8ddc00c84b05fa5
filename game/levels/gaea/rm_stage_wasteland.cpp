// rm_stage_wasteland: the Wastelands between the Main Gate, CereLab B and Vare Rivi.
// The room code sets the rain and darkens the room; the instance codes give the
// three exits their rooms, keep one arrival by the room the player comes from, light
// the swamp, make the crates breakable, send the ferry block sideways, bind the
// ladder and the door that open once the swamp boss is beaten, set the chests and
// the uplink terminal.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/gaea/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_wasteland";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_wasteland_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_snow) = 0;
    frame.line(2);
    Global(gv_rain) = 120;
    frame.line(3);
    Global(gv_darkness) = 0.6;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
    }
};
const Registration g_registration;

}  // namespace
