// rm_stage_runaway: the Sawmill Deck. The room code clears rain and snow; the
// instance codes give the exit its room, the teleporters their targets, the
// jump pads their runs, the loot its slots, the ladder its length and the
// shadow caster its column, make one block give way under the player, and keep
// two enemies for the harder modes. Every way in runs the same code.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_runaway";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_runaway_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    frame.line(2);
    Global(gv_snow) = 0;
    return frame.ret();
}

RValue Code0(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(0);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_run;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        Units::RegisterSetTwo<v_tarx, 32, v_tary, 150, 1>();
        Units::RegisterSetTwo<v_moveDir, 1, v_moveDist, 88, 2>();
        Units::RegisterSetTwo<v_tarx, 960, v_tary, 850, 3>();
        Units::RegisterSetTwo<v_myid, 19, v_lid, 2, 4>();
        Units::RegisterSetTwo<v_myid, 44, v_lid, 1, 5>();
        Units::RegisterSetTwo<v_moveDir, -1, v_moveDist, 64, 6>();
        Units::RegisterSetTwo<v_moveDir, 1, v_moveDist, 64, 7>();
        Units::RegisterSetTwo<v_moveDir, 1, v_moveDist, 64, 8>();
        Units::RegisterSetTwo<v_moveDir, -1, v_moveDist, 64, 9>();
        Units::RegisterSetTwo<v_tarx, 40, v_tary, 340, 10>();
        Units::RegisterSetTwo<v_tarx, 960, v_tary, 850, 11>();
        Units::RegisterSetOne<v_ladderkill, 1, 12>();
        Units::RegisterSetOne<v_spawn, 3, 13>();
        Units::RegisterSetTwo<v_tarx, 1400, v_tary, 258, 14>();
        GameInstanceCode(kRoom, 15, false, &Units::HardMode<15>);
        GameInstanceCode(kRoom, 16, false, &Units::HardMode<16>);
        Units::RegisterSetTwo<v_myid, 15, v_lid, 3, 17>();
        Units::RegisterSetOne<v_lid, 4, 18>();
        Units::RegisterSetOne<v_lid, 5, 19>();
        Units::RegisterSetOne<v_lid, 6, 20>();
        Units::RegisterSetTwo<v_moveDir, -1, v_moveDist, 64, 21>();
        Units::RegisterSetOne<v_bottom, 2, 22>();
        Units::RegisterSetOne<v_lid, 7, 23>();
    }
};
const Registration g_registration;

}  // namespace
