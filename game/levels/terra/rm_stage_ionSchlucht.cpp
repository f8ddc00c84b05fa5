// rm_stage_ionSchlucht: Wind Valley, the windy valley between Sentinel Hub and
// Canyon Pass. The room code dims the room and clears rain, snow and thunder;
// the instance codes give the two exits their rooms, keep one arrival by
// whether the player comes from Sentinel Hub, and set the respawning psi orbs
// over the valley, the standing jump fields, the one-way block, the levers with
// their doors, lasers and blocks, the pick-ups, the step that sits lower in
// harder modes and the two transmission units of the cable task.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/global_names.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/script_names.h"

namespace {

GameVariable v_unlockid("unlockid");
GameVariable v_lid("lid");
GameVariable v_iDummy("iDummy");
GameVariable v_dialogFirst("dialogFirst");
GameVariable v_dialogSecond("dialogSecond");
GameVariable v_dialogEnd("dialogEnd");
GameVariable v_rewardFromDialog("rewardFromDialog");
GameVariable v_questId("questId");

constexpr char kRoom[] = "rm_stage_ionSchlucht";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_ionSchlucht_Create", self, other, argc, args);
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

UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionFloor)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(1) {
    FRAME(1);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionFloor)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The step sits 4 px lower for each unit of hardcore and hard mode.
UNIT(25) {
    FRAME(25);
    frame.line(1);
    Builtin(self, b_y) = Builtin(self, b_y).get() + (Global(gv_hardcore).get() + Global(gv_hardmode).get()) * CValue(4);
    return frame.ret();
}

// Unit A of the cable task: a dummy that only talks.
UNIT(41) {
    FRAME(41);
    frame.line(1);
    Var(self, v_iDummy) = 1;
    Var(self, v_unlockid) = 4;
    Var(self, v_lid) = 5;
    Var(self, v_dialogFirst) = 341;
    Var(self, v_dialogSecond) = 352;
    Var(self, v_dialogEnd) = 0;
    return frame.ret();
}

// Unit B, which gives the task (quest 5) and its reward from the dialogue.
UNIT(42) {
    FRAME(42);
    frame.line(1);
    Var(self, v_lid) = 5;
    Var(self, v_unlockid) = 4;
    Var(self, v_rewardFromDialog) = 1;
    Var(self, v_dialogFirst) = 342;
    Var(self, v_dialogSecond) = 343;
    Var(self, v_dialogEnd) = 347;
    Var(self, v_questId) = 5;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 1, false, &Code1);
        GameInstanceCode(kRoom, 25, false, &Code25);
        GameInstanceCode(kRoom, 41, false, &Code41);
        GameInstanceCode(kRoom, 42, false, &Code42);
    }
};
const Registration g_registration;

}  // namespace
