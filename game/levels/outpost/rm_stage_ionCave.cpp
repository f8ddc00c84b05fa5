// rm_stage_ionCave: Moon Cave, the deep cave under the Moon Portal. The room
// code clears the darkness and the rain; the instance codes give the way back
// its room, set the cave's six link groups (the two timed switches with their
// catapult pads and cycling lasers, the levers and their doors, the shortcut
// ladder, the moon boots' blueprint), the two teleporters' targets, the chests
// and pick-ups, and the two blocks the shortcut ladder breaks through.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/outpost/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionCave";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_ionCave_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// The timed switch of link 3, which holds its link far longer than the plate's own time.
UNIT(8) {
    FRAME(8);
    frame.line(1);
    Var(self, v_unlockid) = 3;
    Var(self, v_iMode) = 1;
    Var(self, v_iTimerInit) = 32000;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterSetOne<v_lid, 1, 0, 15>();
        Units::RegisterSetOne<v_destination, rm::rm_stage_ionToggle, 1>();
        Units::RegisterSetTwoOnOneLine<v_unlockid, 1, v_iMode, 1, 2>();
        Units::RegisterSetTwoOnOneLine<v_unlockid, 1, v_moveDist, 0, 3, 4, 5, 23>();
        Units::RegisterSetOne<v_unlockid, 2, 6, 7, 13>();
        GameInstanceCode(kRoom, 8, false, &Code8);
        Units::RegisterSetTwoOnOneLine<v_unlockid, 3, v_moveDist, 0, 9, 10, 11>();
        Units::RegisterSetOne<v_unlockid, 6, 12, 17>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 560, v_tary, 1700, 14>();
        Units::RegisterSetTwoOnOneLine<v_unlockid, 5, v_artifactId, 10, 16>();
        Units::RegisterSetOne<v_lid, 2, 18>();
        Units::RegisterSetTwoOnOneLine<v_unlockid, 4, v_spawn, 4, 19>();
        Units::RegisterSetOne<v_ladderkill, 1, 20, 21>();
        Units::RegisterSetTwoOnOneLine<v_lid, 3, v_myid, 46, 22>();
        Units::RegisterSetTwoOnOneLine<v_unlockid, 3, v_onOff, 1, 24>();
        Units::RegisterSetTwoOnOneLine<v_unlockid, 1, v_onOff, 1, 25>();
        Units::RegisterSetTwoOnOneLine<v_lid, 4, v_myid, 52, 26>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 1500, v_tary, 2000, 27>();
        Units::RegisterSetTwoOnOneLine<v_lid, 5, v_myid, 46, 28>();
    }
};
const Registration g_registration;

}  // namespace
