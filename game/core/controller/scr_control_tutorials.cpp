// scr_control_tutorials(): the hints of a stage, shown only while nothing
// else happens: the energy needed for the next level is kept up to date, and
// a player with an unspent skill point who has gone down into the stage is
// shown the skills page once per save slot.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

RValue ScrControlTutorials(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_tutorials, self, other, argc, args);
    frame.line(1);
    CValue input = Global(gv_move_left).get();
    for (const GameVariable* slot : {&v_move_right, &v_move_up, &v_move_down, &v_move_fire, &v_move_jump})
        input += Global(*slot).get();
    CValue pan = Global(gv_stage_camx).get();
    pan += Global(gv_stage_camy).get();
    if (!(Global(gv_dialog).get() == CValue("") && Global(gv_loading).get() == CValue(0) && input == CValue(0) &&
          Global(gv_scorecap).get() == CValue(0) && pan == CValue(0)))
        return frame.ret();
    frame.line(2);
    const CValue hints = Global(gv_stage_tutorial).get();
    if (hints[32] == CValue(0))
        Global(gv_player_req) = frame.call(fn_scr_get_emax, Global(gv_player_level).get());
    frame.line(3);
    const bool startBeforeUnlock = Builtin(self, b_room).get() == CValue(rm::rm_stage_start) &&
                                   CValue(Global(gv_stage_unlock).get()[0])[9] == CValue(0);
    if (hints[30] == CValue(0) && Global(gv_player_skillpoints).get() > CValue(0) &&
        Global(gv_skill).get()[67] == CValue(0) && Global(gv_playery).get() > CValue(460) && !startBeforeUnlock) {
        frame.line(4);
        Global(gv_player_skills) = 1;
        Global(gv_inventory) = 2;
        frame.line(5);
        frame.call(fn_scr_dialog, frame.call(fn_scr_text, 30), 0);
        frame.line(6);
        Global(gv_stage_tutorial)[30] = 1;
    }
    return frame.ret();
}

GameScript g_script("scr_control_tutorials", &ScrControlTutorials);

}  // namespace
