// rm_stage_mechanism: Mechanism. The room code clears darkness, rain and snow;
// the instance codes keep the arrival of the way the player came (from CereLab
// C or not), give the exits, the flags of the doors, switches, ladders, lasers
// and counter, the crumbling and breakable blocks, the block spawners' blocks,
// the platforms and the two shuttles, the terminals, the teleporters' targets,
// the notes and the loot, and keep the enemies each difficulty admits.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_mechanism";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_mechanism_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 0;
    return frame.ret();
}

// The shuttles on the moving platforms' line.
UNIT_T(Shuttle, int32_t Direction) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_platform) = 1;
    frame.line(2);
    Var(self, v_dir) = Direction;
    frame.line(3);
    Var(self, v_mo_dist_max) = 96;
    frame.line(4);
    Var(self, v_bottom) = 1;
    frame.line(5);
    Var(self, v_move) = 1;
    return frame.ret();
}

// The arrival for every way in but CereLab C.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionPaxBrun)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The arrival from CereLab C.
UNIT(1) {
    FRAME(1);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionPaxBrun)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(42) {
    FRAME(42);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ladders;
    return frame.ret();
}

UNIT(43) {
    FRAME(43);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionPaxBrun;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 1, false, &Code1);
        GameInstanceCode(kRoom, 42, false, &Code42);
        GameInstanceCode(kRoom, 43, false, &Code43);
        Units::RegisterSetTwo<v_noCam, 1, v_unlockid, 1, 2, 3, 4>();
        Units::RegisterSetOne<v_unlockid, 1, 53, 54, 55, 56, 109>();
        Units::RegisterSetOne<v_lid, 1, 5>();
        Units::RegisterSetOne<v_lid, 2, 6>();
        Units::RegisterSetOne<v_lid, 3, 7>();
        Units::RegisterSetOne<v_lid, 6, 23>();
        Units::RegisterSetOne<v_tid, 1, 8>();
        Units::RegisterSetOne<v_tid, 2, 21>();
        Units::RegisterSetOne<v_tid, 3, 22>();
        Units::RegisterSetOne<v_tid, 4, 26>();
        Units::RegisterSetOne<v_unlockid, 2, 9, 44>();
        Units::RegisterSetTwo<v_spawn, 2, v_unlockid, 3, 10>();
        Units::RegisterSetOne<v_unlockid, 3, 45>();
        Units::RegisterSetOne<v_ladderkill, 1, 11, 12, 16, 18, 19, 25, 28, 101>();
        Units::RegisterSetTwo<v_spawn, 1, v_unlockid, 4, 13>();
        Units::RegisterSetOne<v_unlockid, 4, 46>();
        Units::RegisterSetOne<v_unlockid, 5, 14, 15, 49>();
        Units::RegisterSetTwo<v_spawn, 1, v_unlockid, 6, 17>();
        Units::RegisterSetOne<v_unlockid, 6, 47>();
        Units::RegisterSetTwo<v_spawn, 1, v_unlockid, 7, 20>();
        Units::RegisterSetOne<v_unlockid, 7, 48>();
        Units::RegisterSetTwo<v_unlockid, 8, v_spawn, 2, 24>();
        Units::RegisterSetTwo<v_unlockid, 9, v_spawn, 4, 27>();
        Units::RegisterSetOne<v_platform, 1, 29, 30, 31, 32, 33, 34, 35, 36>();
        Units::RegisterHardMode<2, 37, 107, 108, 111>();
        Units::RegisterHardMode<1, 38, 39, 110, 112, 113, 114, 115>();
        Units::RegisterSetTwo<v_tarx, 480, v_tary, 56, 40>();
        Units::RegisterSetTwo<v_tarx, 24, v_tary, 304, 41>();
        Units::RegisterSetTwo<v_lockid, 1, v_noCam, 1, 50, 51, 52>();
        GameInstanceCode(kRoom, 57, false, &Units::RandomLoot<57, 4>);
        GameInstanceCode(kRoom, 93, false, &Units::RandomLoot<93, 9>);
        Units::RegisterSetTwo<v_lid, 5, v_myid, 43, 58>();
        Units::RegisterSetOne<v_destroyable, 1, 59, 60, 61, 62, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77,
                              79, 80>();
        Units::RegisterSetTwo<v_bottom, 0, v_destroyable, 1, 78, 83, 84, 85, 86, 87, 88, 89>();
        GameInstanceCode(kRoom, 63, false, &Units::Note<63, 70>);
        GameInstanceCode(kRoom, 106, false, &Units::Note<106, 71>);
        Units::RegisterSetTwo<v_lid, 7, v_sBig, 1, 81>();
        Units::RegisterSetTwo<v_lid, 8, v_sBig, 1, 82>();
        Units::RegisterSetTwo<v_lid, 10, v_sBig, 1, 119>();
        Units::RegisterSetOne<v_blockType, obj::o_block_round16, 90, 94, 95, 96, 97, 98, 99, 100>();
        GameInstanceCode(kRoom, 91, false, &Shuttle<91, -1>);
        GameInstanceCode(kRoom, 92, false, &Shuttle<92, 1>);
        Units::RegisterSetTwo<v_unlockid, 10, v_spawn, 9, 102>();
        Units::RegisterSetOne<v_unlockid, 10, 103>();
        Units::RegisterSetTwo<v_unlockid, 10, v_onOff, 1, 120>();
        Units::RegisterSetOne<v_unlockid, 11, 104, 105>();
        Units::RegisterSetTwo<v_iTerminal, 1, v_unlockid, 12, 116>();
        Units::RegisterSetOne<v_unlockid, 12, 117, 118>();
    }
};
const Registration g_registration;

}  // namespace
