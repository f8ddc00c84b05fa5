// o_deko_supercar: a parked car that bobs 8 px above its resting height and,
// once the room has run for 3 seconds and nothing loads, takes a player who
// overlaps its mask moved 64 px right straight to its destination: the
// previous room and the world map's exit are recorded and the controller is
// asked for the change, without the fader.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_supercar_Create_0, self, other);
    frame.line(1);
    const CValue room = Builtin(self, b_room).get();
    Var(self, v_destination) = rm::rm_stage_road;
    if (room == CValue(rm::rm_stage_roboss)) Var(self, v_destination) = rm::rm_stage_lab;
    if (room == CValue(rm::rm_stage_techroad)) Var(self, v_destination) = rm::rm_stage_bossroom;
    frame.line(4);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yRest) = Builtin(self, b_y).get();
    Var(self, v_ySet) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_supercar_Step_0, self, other);
    frame.line(1);
    if (Global(gv_time_room).get() > CValue(3) && Global(gv_loading).get() == CValue(0) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get() + CValue(64), Builtin(self, b_y).get(), obj::o_player)
            .truth()) {
        frame.line(2);
        Global(gv_stage_prev) = Builtin(self, b_room).get();
        frame.call(fn_scrWorldMapSetExit, frame.call(fn_scr_stage_getid_remote, Var(self, v_destination).get()));
        frame.call(fn_scr_goto, Var(self, v_destination).get());
    }
    frame.line(6);
    if (Global(gv_stop).get() != CValue(0)) return;
    const CValue y = Builtin(self, b_y).get();
    const CValue rest = Var(self, v_yRest).get();
    if (Var(self, v_ySet).get() == CValue(0)) {
        frame.line(8);
        if (y > rest - CValue(8)) Builtin(self, b_y) = y - CValue(0.1);
        else Var(self, v_ySet) = 1;
    } else {
        frame.line(11);
        if (y < rest) Builtin(self, b_y) = y + CValue(0.1);
        else Var(self, v_ySet) = 0;
    }
}

GameEvent g_create("o_deko_supercar", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_deko_supercar", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
