// rm_stage_ionByCity: Heat City between the Underground and Harvester III. The room
// code dims the room and clears rain, snow and thunder; the instance codes keep one
// arrival by whether the player comes from Harvester III, give the exits their
// rooms, number the four plates and tie them and their doors to lock 6, price the
// stands and set the exchange, the two city folk, the terminal, the one-way
// bridge, the switches, doors and displays of locks 1 to 5 and the loot.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/byron/folder_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionByCity";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionByCity_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.4;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    frame.line(4);
    Global(gv_thunder) = 0;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
    }
};
const Registration g_registration;

}  // namespace
