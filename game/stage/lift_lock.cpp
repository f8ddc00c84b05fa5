// The lift lock's events: an invisible block that in the lift rooms closes the lift, open
// while its flag is set or, until the stage's first flag is set, for a player arriving
// from its entry room.
#include "game/builtin_names.h"
#include "game/stage/folder_names.h"
#include "game/stage/lift_lock.h"

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"

void LiftLock_Create(ZMObjectBase* self, ZMObjectBase* other, const char* frameName) {
    ScriptFrame frame(frameName, self, other);
    frame.line(1);
    Var(self, v_liftDoor) = 0;
    Var(self, v_liftLockId) = 3;
    Var(self, v_liftStagePrev) = rm::rm_stage_ionFall;
    Var(self, v_justStarted) = 1;
    frame.line(5);
    frame.call(fn_scr_block_init);
}

void LiftLock_Step(ZMObjectBase* self, ZMObjectBase* other, const char* frameName) {
    ScriptFrame frame(frameName, self, other);
    frame.line(1);
    frame.call(fn_scr_block_step);
}

void LiftLock_Draw(ZMObjectBase* self, ZMObjectBase* other, const char* frameName) {
    ScriptFrame frame(frameName, self, other);
    frame.line(1);
    const CValue room = Builtin(self, b_room).get();
    if ((room != CValue(rm::rm_stage_ionLift) && room != CValue(rm::rm_stage_ionLiftMoon)) ||
        !(Var(self, v_liftDoor).get() > CValue(0)))
        return;
    frame.line(3);
    if (block_unlock_get(1) > CValue(0)) Var(self, v_justStarted) = 0;
    frame.line(4);
    const bool arriving = Global(gv_stage_prev).get() == Var(self, v_liftStagePrev).get() &&
                          Var(self, v_justStarted).get() > CValue(0);
    frame.line(5);
    if (!(block_unlock_get(Var(self, v_liftLockId).get()) > CValue(0)) && !arriving) {
        Builtin(self, b_sprite_index) = spr::spr_89;
        Builtin(self, b_mask_index) = Builtin(self, b_sprite_index).get();
    } else {
        Builtin(self, b_sprite_index) = -1;
        Builtin(self, b_mask_index) = spr::no_collision_mask;
    }
}
