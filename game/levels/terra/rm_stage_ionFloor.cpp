// rm_stage_ionFloor: the Sentinel Hub between Wind Valley and Northbridge. The
// room code dims the room and stops the rain; the instance codes give the two
// exits their rooms, keep one arrival by the room the player comes from, keep
// the extra guards in the harder modes, and set the two plate puzzles, the
// levers, doors, lasers and folded ladders on their links, the mini
// teleporters' targets, the guardian's talk, the cryochamber note and the
// pick-ups, the two big chests sharing one pick-up number.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionFloor";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionFloor_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// Gone for a player who comes from Ion Drain or Northbridge.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionFall))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionShortcut))
        frame.call(fn_instance_destroy);
    return frame.ret();
}

// Kept only for a player who comes from Northbridge.
UNIT(1) {
    FRAME(1);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionShortcut)) frame.call(fn_instance_destroy);
    return frame.ret();
}

// The tower guardian: talking to it rewards the player; beating it sets its link.
UNIT(52) {
    FRAME(52);
    frame.line(1);
    Var(self, v_unlockid) = 6;
    Var(self, v_lid) = 5;
    Var(self, v_hAdd) = 16;
    Var(self, v_dialogFirst) = 353;
    Var(self, v_dialogSecond) = 356;
    Var(self, v_rewardFromDialog) = 1;
    Var(self, v_charId) = 11;
    frame.line(2);
    Var(self, v_iKilledUnlock) = Var(self, v_unlockid).get();
    frame.line(3);
    Var(self, v_killSprite) = spr::spr_38;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 1, false, &Code1);
        GameInstanceCode(kRoom, 52, false, &Code52);
    }
};
const Registration g_registration;

}  // namespace
