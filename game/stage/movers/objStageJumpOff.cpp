// objStageJumpOff: the switched-off catapult pad. It bounces the player
// weakly, glows red, animates faster as the player comes near and turns back
// into the moving pad by its timer, lock or switch.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/catapult_pad.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Builds the pad through catapult_pair_create, then each step moves its light, picks the animation
// speed, follows the track if v_moveIt is 1 and lets catapult_state_change decide on the swap to
// o_stage_jumpmove. All of that waits while gv_stop is set.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageJumpOff_Create_0, self, other);
    catapult_pair_create(frame, self, 255, 0);
    Var(self, v_noCam) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStageJumpOff_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() == CValue(0)) {
        frame.line(2);
        frame.call(fn_scr_light_step, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get());
        const CValue d = frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get());
        // The limits are strict, so a distance of exactly 64 gives 0.1, 32 gives 0.2 and 16 gives
        // 0.6. Beyond 64 the animation also returns to frame 0.
        if (d > CValue(64)) {
            Builtin(self, b_image_speed) = 0;
            Builtin(self, b_image_index) = 0;
        } else if (d > CValue(32)) {
            Builtin(self, b_image_speed) = 0.1;
        } else if (d > CValue(16)) {
            Builtin(self, b_image_speed) = 0.2;
        } else {
            Builtin(self, b_image_speed) = 0.6;
        }
        frame.line(3);
        if (Var(self, v_moveIt).get() == CValue(1)) catapult_track_move(self);
        frame.line(4);
        catapult_state_change(frame, self, obj::o_stage_jumpmove, true);
    }
    frame.line(5);
    // Stands outside the gv_stop test, so it is called on frozen steps too.
    frame.call(fn_scr_player_remote_catapult, 3, 1, 0);
}

GameEvent g_create("objStageJumpOff", EVENT_CREATE, 0, &Create);
GameEvent g_step("objStageJumpOff", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
