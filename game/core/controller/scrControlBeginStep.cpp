// scrControlBeginStep(): the controller's end-step work: the view follows its
// target, the two edge lights pulse in opposite phase, and the game pauses
// or resumes on the pause key, the back input or by itself.
#include "engine/code/script_api.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

RValue ScrControlBeginStep(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrControlBeginStep, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_can_init).get() != CValue(1)) return frame.ret();
    frame.line(2);
    frame.call(fn_scr_control_view);
    frame.line(3);
    const double blink = Global(gv_blink).get().real();
    frame.call(fn_scr_light_step_ext, Var(self, v_mylile).get(), Global(gv_view_x).get(), Global(gv_view_y).get(), 2, 2,
               0, 1, 0.5 + (1 - blink) * 0.3);
    frame.call(fn_scr_light_step_ext, Var(self, v_myliri).get(), Global(gv_view_xw).get(), Global(gv_view_y).get(), 2,
               2, 0, 1, 0.5 + blink * 0.3);
    frame.line(4);
    CValue pause = frame.call(fn_scr_auto_pause);
    frame.line(5);
    CValue panels = Global(gv_inventory).get();
    panels += Global(gv_store_open).get();
    if (panels > CValue(0)) {
        Var(self, v_pausecd) = 10;
    } else if (Var(self, v_pausecd).get() > CValue(0)) {
        Var(self, v_pausecd) -= 1;
    }
    frame.line(6);
    CValue key = Var(self, v_kpe).get();
    key += Var(self, v_gpe).get()[CValue(Var(self, v_gp_s).get()[0]).toInt()];
    if (key > CValue(0) && Var(self, v_pausecd).get() == CValue(0)) pause = 1;
    frame.line(7);
    if (Global(gv_pause).get() > CValue(0) && Global(gv_move_back).get() > CValue(0)) pause = 1;
    frame.line(8);
    if (pause > CValue(0)) frame.call(fn_scr_control_pause);
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrControlBeginStep, self, other, argc, args);
    frame.line(1);
    Global(gv_scrControlBeginStep) = Method_New(&ScrControlBeginStep);
    return frame.ret();
}

GameScript g_script("scrControlBeginStep", &ScrControlBeginStep);
GameGlobalScript g_file("scrControlBeginStep", 10, &FileInit);

}  // namespace
