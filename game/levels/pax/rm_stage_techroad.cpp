// rm_stage_techroad: Center Road. The room code brings thunder without rain
// under a darkness of 0.4; the instance codes give the terminals their numbers,
// keep the arrival of the way the player came (from the Energy Hub or not), set
// the teleporter's target, the exits (one of them invisible), the plate
// puzzle and its number plates, the flags of switch, lever, doors and barrier,
// the breakable blocks, the loot and the note, and keep three enemies for the
// harder modes.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_techroad";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_techroad_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    frame.line(2);
    Global(gv_thunder) = 1;
    frame.line(3);
    Global(gv_darkness) = 0.4;
    frame.line(4);
    Global(gv_snow) = 0;
    return frame.ret();
}

// The arrival for every way in but the Energy Hub.
UNIT(2) {
    FRAME(2);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_bossroom)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The arrival from the Energy Hub.
UNIT(19) {
    FRAME(19);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_bossroom)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(6) {
    FRAME(6);
    frame.line(1);
    Var(self, v_tarx) = 3232;
    frame.line(2);
    Var(self, v_tary) = 80;
    return frame.ret();
}

UNIT(7) {
    FRAME(7);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_bossroom;
    return frame.ret();
}

UNIT(21) {
    FRAME(21);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionCorridor;
    return frame.ret();
}

// The invisible way down to the Recycler.
UNIT(31) {
    FRAME(31);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0;
    frame.line(2);
    Var(self, v_destination) = rm::rm_stage_ionCorridor;
    return frame.ret();
}

UNIT(32) {
    FRAME(32);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 494);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterSetOne<v_tid, 1, 0>();
        Units::RegisterSetOne<v_tid, 2, 1>();
        Units::RegisterSetOne<v_tid, 3, 3>();
        Units::RegisterSetOne<v_tid, 4, 4>();
        GameInstanceCode(kRoom, 2, false, &Code2);
        GameInstanceCode(kRoom, 19, false, &Code19);
        Units::RegisterSetOne<v_ladderkill, 1, 5>();
        GameInstanceCode(kRoom, 6, false, &Code6);
        GameInstanceCode(kRoom, 7, false, &Code7);
        GameInstanceCode(kRoom, 21, false, &Code21);
        GameInstanceCode(kRoom, 31, false, &Code31);
        Units::RegisterSetTwo<v_myid, 4, v_unlockid, 1, 8>();
        Units::RegisterSetTwo<v_myid, 1, v_unlockid, 1, 9>();
        Units::RegisterSetTwo<v_myid, 2, v_unlockid, 1, 10>();
        Units::RegisterSetTwo<v_myid, 3, v_unlockid, 1, 11>();
        Units::RegisterSetTwo<v_unlockid, 1, v_spawn, 1, 13>();
        Units::RegisterSetOne<v_unlockid, 2, 24, 26, 27>();
        Units::RegisterSetOne<v_unlockid, 3, 14, 33>();
        GameInstanceCode(kRoom, 12, false, &Units::HardMode<12, 1>);
        GameInstanceCode(kRoom, 22, false, &Units::HardMode<22, 2>);
        GameInstanceCode(kRoom, 23, false, &Units::HardMode<23, 2>);
        Units::RegisterSetOne<v_destroyable, 1, 15, 16, 17, 34>();
        Units::RegisterSetOne<v_lid, 1, 18>();
        Units::RegisterSetOne<v_lid, 2, 20>();
        Units::RegisterSetTwo<v_lid, 3, v_myid, 14, 25>();
        Units::RegisterSetTwo<v_myid, 2, v_lid, 3, 35>();
        Units::RegisterSetTwo<v_lid, 4, v_myid, 2, 36>();
        Units::RegisterSetTwo<v_lid, 5, v_myid, 2, 37>();
        Units::RegisterSetOne<v_num, 4, 28>();
        Units::RegisterSetOne<v_num, 1, 29>();
        Units::RegisterSetOne<v_num, 2, 30>();
        GameInstanceCode(kRoom, 32, false, &Code32);
    }
};
const Registration g_registration;

}  // namespace
