// o_stage_jumpmove: a catapult pad sliding to and fro on its track, throwing a
// player who falls onto it; the on state of a switchable pad, which its
// timer, lock or switch turns into the off pad. In stages above 50 it stands still.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/catapult_pad.h"
#include "game/stage/movers/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_jumpmove_Create_0, self, other);
    catapult_pair_create(frame, self, 16776960, 128);
    frame.line(5);
    if (Global(gv_stage_id).get() > CValue(50) && Global(gv_allNew).get() > CValue(0)) {
        Var(self, v_moveDist) = 0;
        Var(self, v_moveIt) = 0;
    }
    frame.call(fn_scrScanInit);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_jumpmove_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
    } else {
        frame.line(2);
        frame.call(fn_scrScanStep);
        frame.call(fn_scr_light_step, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get());
        Builtin(self, b_image_speed) = 1;
        frame.line(3);
        if (Var(self, v_moveIt).get() == CValue(1)) catapult_track_move(self);
        frame.line(4);
        catapult_state_change(frame, self, obj::objStageJumpOff, false);
    }
    frame.line(5);
    frame.call(fn_scr_player_remote_catapult, 7, 0, 1);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_jumpmove_Draw_0, self, other);
    catapult_draw(frame);
}

GameEvent g_create("o_stage_jumpmove", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_jumpmove", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_jumpmove", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
