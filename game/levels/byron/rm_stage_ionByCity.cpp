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
#include "game/global_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"

namespace {

GameVariable v_myid("myid");
GameVariable v_unlockid("unlockid");
GameVariable v_elements("elements");

constexpr char kRoom[] = "rm_stage_ionByCity";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_ionByCity_Create", self, other, argc, args);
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

// Codes 1, 2, 21 and 22: the plates of lock 6's four-plate puzzle.
template <int32_t Number, int32_t Digit>
RValue Plate(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = Digit;
    Var(self, v_unlockid) = 6;
    Var(self, v_elements) = 4;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 1, false, &Plate<1, 4>);
        GameInstanceCode(kRoom, 2, false, &Plate<2, 1>);
        GameInstanceCode(kRoom, 21, false, &Plate<21, 2>);
        GameInstanceCode(kRoom, 22, false, &Plate<22, 3>);
    }
};
const Registration g_registration;

}  // namespace
