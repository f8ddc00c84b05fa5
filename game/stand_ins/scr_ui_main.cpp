// Stand-in for scr_ui_main(): the interface composition. In a stage with the
// interface shown it draws the damage flashes, the key icon, the weapon state,
// the quick bar (not in the first stage's intro room) and the crafting
// progress, every corner at full alpha. The energy display, minimap, boss bar
// and stage flash are not drawn yet.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_scr_ui_damage("scr_ui_damage");
GameFunction fn_scrUiKeys("scrUiKeys");
GameFunction fn_scr_ui_ammo("scr_ui_ammo");
GameFunction fn_scr_ui_quickbar("scr_ui_quickbar");
GameFunction fn_scr_ui_crafting("scr_ui_crafting");
GameVariable v_stage("stage");
GameVariable v_hideUI("hideUI");
GameVariable v_alpha_top_right("alpha_top_right");
GameVariable v_alpha_bot_right("alpha_bot_right");
GameVariable v_alpha_bot_left("alpha_bot_left");
const BuiltinName b_room("room");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ui_main", self, other, result, argc, argv);
    frame.line(1);
    if (!(Global(v_stage).get() > CValue(0)) || Var(self, v_hideUI).get() != CValue(0)) return frame.ret();
    frame.line(2);
    Var(self, v_alpha_top_right) = 1;
    Var(self, v_alpha_bot_right) = 1;
    Var(self, v_alpha_bot_left) = 1;
    frame.line(3);
    frame.call(fn_scr_ui_damage);
    frame.call(fn_scrUiKeys, Var(self, v_alpha_bot_right).get());
    frame.call(fn_scr_ui_ammo, Var(self, v_alpha_top_right).get());
    if (Builtin(self, b_room).get() != CValue(rm::rm_stage_ionIntro))
        frame.call(fn_scr_ui_quickbar, Var(self, v_alpha_bot_left).get());
    frame.call(fn_scr_ui_crafting);
    return frame.ret();
}

GameScript g_script("scr_ui_main", &Script);

}  // namespace
