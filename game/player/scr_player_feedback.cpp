// scr_player_feedback: shortens how long the firing flag stays set: at once with weapon
// slots B and C, at random with slot A unless the player moves down, never with the scanner.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_feedback, self, other, argc, args);
    frame.line(1);
    CValue chance = 100;
    if (Global(gv_firemode).get() == CValue(1))
        chance = Builtin(self, b_vspeed).get() > CValue(0) ? CValue(90) : frame.call(fn_irandom, 100);
    frame.line(4);
    if (Var(self, v_fire).get() == CValue(1) && Global(gv_firemode).get() > CValue(0) && chance > CValue(90))
        Var(self, v_fire) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_feedback, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_feedback) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_feedback", &Script);
GameGlobalScript g_file("scr_player_feedback", 10, &FileInit);

}  // namespace
