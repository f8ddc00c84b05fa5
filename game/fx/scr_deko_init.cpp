// scr_deko_init(): the shared state of a decoration: not breakable, 10 hit
// points, no unlock flag, no light, animating at image speed 1.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Writes starting values onto the calling instance, so a value that differs for one decoration has
// to be set after this call. scr_deko_step works from these fields: with v_candestroy at 0 it
// returns before it tests for hits or breaks anything.
RValue ScrDekoInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_deko_init, self, other, argc, args);
    frame.line(1);
    Var(self, v_move) = 0;
    // The step places a moving piece from this anchor, not from its current x: an anchor of 500
    // with the view at 100 gives 500 - 100 * 0.2 = 480.
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_spawn) = 0;
    Var(self, v_hp) = 10;
    Var(self, v_hit) = 0;
    Var(self, v_big) = 0;
    Var(self, v_autospawn) = 0;
    Var(self, v_explode) = 1;
    Var(self, v_unlockid) = 0;
    Var(self, v_candestroy) = 0;
    Var(self, v_mylight) = -1;
    Var(self, v_roll) = frame.call(fn_irandom, 2);
    frame.line(2);
    Builtin(self, b_image_speed) = 0.1;
    // Without the flag the speed stays 0.1, until scr_deko_step sets it to 0 or 1.
    if (Global(gv_allNew).get() > CValue(0)) Builtin(self, b_image_speed) = 1;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_deko_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_deko_init) = Method_New(&ScrDekoInit);
    return frame.ret();
}

GameScript g_script("scr_deko_init", &ScrDekoInit);
GameGlobalScript g_file("scr_deko_init", 10, &FileInit);

}  // namespace
