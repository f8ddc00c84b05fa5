// Stand-in for scr_ini_load_options(): the options group of the open ini, each value falling
// back to its default. With no file open the defaults stand; the effect and
// mouse-look options, which the start-up does not set, get theirs here.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_fx_noise("fx_noise");
GameVariable v_fx_tv("fx_tv");
GameVariable v_fx_numbers("fx_numbers");
GameVariable v_fx_shake("fx_shake");
GameVariable v_fx_shadows("fx_shadows");
GameVariable v_mouselook("mouselook");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ini_load_options", self, other, result, argc, argv);
    frame.line(1);
    Global(v_fx_noise) = 0;
    Global(v_fx_tv) = 0;
    Global(v_fx_numbers) = 0;
    Global(v_fx_shake) = 1;
    Global(v_fx_shadows) = 1;
    Global(v_mouselook) = 1;
    return frame.ret();
}

GameScript g_script("scr_ini_load_options", &Script);

}  // namespace
