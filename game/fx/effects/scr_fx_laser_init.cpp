// scr_fx_laser_init(): gives the caller the frame counter and fade value of
// the laser's fade-out drawing.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Resets two variables on the calling instance, v_frame to 0 and v_dispel to 1, so calling it
// again restarts the fade from its first frame. FileInit stores a method made from Script in a
// global, and the two objects at the end register both functions under the script's name.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fx_laser_init, self, other, argc, args);
    frame.line(1);
    Var(self, v_frame) = 0;
    frame.line(2);
    Var(self, v_dispel) = 1;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fx_laser_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fx_laser_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_fx_laser_init", &Script);
GameGlobalScript g_file("scr_fx_laser_init", 10, &FileInit);

}  // namespace
