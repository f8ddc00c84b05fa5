// scr_control_back(): the back input (Escape, the pad's B button, or a menu
// button's request in goback): one menu page up in the menu room, or the
// room a screen returns to.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Screens and the room their back step returns to.
struct BackStep {
    int32_t from;
    int32_t to;
};
constexpr BackStep kBackSteps[] = {{rm::rm_saveslot, rm::rm_menu},
                                   {rm::rm_credits, rm::rm_menu},
                                   {rm::rm_stats, rm::rm_menu},
                                   {rm::rm_leaderboards, rm::rm_stats}};

RValue ScrControlBack(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_back, self, other, argc, args);
    frame.line(1);
    bool back = false;
    CValue button = 0;
    const CValue pad = Var(self, v_gp_s).get()[0];
    if (pad >= CValue(0) && pad < CValue(9)) button = Var(self, v_gpbbut).get()[pad.toInt()];
    frame.line(2);
    button += Var(self, v_kpe).get();
    if (button > CValue(0) && Global(gv_menu_group).get() != CValue(9)) back = true;
    frame.line(3);
    if (back || Var(self, v_goback).get() == CValue(1)) {
        const CValue room = Builtin(self, b_room).get();
        if (room == CValue(rm::rm_menu)) {
            frame.call(fn_scr_control_back_menu);
        } else {
            for (const BackStep& step : kBackSteps) {
                if (room == CValue(step.from)) {
                    frame.call(fn_scr_goto, step.to);
                    break;
                }
            }
        }
        Var(self, v_goback) = 0;
    }
    return frame.ret();
}

GameScript g_script("scr_control_back", &ScrControlBack);

}  // namespace
