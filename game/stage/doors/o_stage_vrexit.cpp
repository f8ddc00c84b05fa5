// o_stage_vrexit: the way out of a virtual room. The first touch plays its
// sound and starts the virtual blocks dissolving; every step of contact
// writes the room's flag of its origin stage; 90 frames after the first touch,
// touching or not, it sends the player back to the room the space belongs to.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/doors/folder_names.h"

namespace {

// Each virtual room: the flag of its origin stage that its exit sets (stage 0
// for none) and the room it returns to.
struct VrExit {
    int32_t room;
    int32_t stage;
    int32_t flag;
    int32_t back;
};
constexpr VrExit kExits[] = {
    {rm::rm_stage_vr, 9, 5, rm::rm_stage_lab},
    {rm::rm_stage_vr2, 36, 5, rm::rm_stage_gateway},
    {rm::rm_stage_vrx, 25, 11, rm::rm_stage_tech},
    {rm::rm_stage_vrxb, 0, 0, rm::rm_stage_factory},
};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_vrexit_Create_0, self, other);
    frame.line(1);
    Var(self, v_rm_prev) = rm::rm_stage_lab;
    Var(self, v_soundfx) = 1;
    Var(self, v_wait) = 120;
    Var(self, v_xgo) = 0;
    frame.line(2);
    frame.call(fn_scrScanInit);
}

void ApplyExitTable(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue room = Builtin(self, b_room).get();
    for (const VrExit& row : kExits) {
        if (room != CValue(row.room)) continue;
        if (row.stage > 0) door_flag_set_of(frame, row.stage, row.flag, 1);
        Var(self, v_rm_prev) = row.back;
    }
    if (room == CValue(rm::rm_stage_ionVr)) {
        const CValue previous = Global(gv_stage_prev).get();
        Var(self, v_rm_prev) = previous == CValue(rm::rm_stage_ionByCity) || previous == CValue(rm::rm_stage_ionIcity)
                                   ? previous
                                   : Global(gv_betaverseEntry).get();
    }
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_vrexit_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.line(2);
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
        if (Var(self, v_soundfx).get() == CValue(1)) {
            frame.line(4);
            frame.call(fn_scr_sfx, 36);
            Var(self, v_wait) = 90;
            Var(self, v_soundfx) = 0;
            for (ZMObjectBase* block : frame.with(obj::o_blockvr16)) Var(block, v_iDissolve) = 1;
            for (ZMObjectBase* block : frame.with(obj::o_blockvred16)) Var(block, v_iDissolve) = 1;
        }
        frame.line(10);
        ApplyExitTable(frame, self);
        Var(self, v_xgo) = 1;
    }
    frame.line(13);
    if (Var(self, v_xgo).get() > CValue(0)) {
        if (Var(self, v_wait).get() > CValue(0)) {
            Var(self, v_wait) -= 1;
        } else {
            Global(gv_stage_prev) = Builtin(self, b_room).get();
            frame.call(fn_scr_goto, Var(self, v_rm_prev).get());
        }
    }
    frame.line(20);
    Builtin(self, b_image_speed) = CValue(1) - Global(gv_stop).get();
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_vrexit_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_stage_vrexit", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_vrexit", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_vrexit", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
