// scr_stop_init(): sets up the calling instance's freeze state: running,
// with a snapshot of its motion due on the first running call.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/movement/folder_names.h"

namespace {

// Fills every instance field that scr_stop_handling reads, so it has to run on the instance before
// that script does. The motion is saved here as well as on the first running call: if the world is
// already stopped at the first call, the later resume restores these values.
RValue ScrStopInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_stop_init, self, other, argc, args);
    frame.line(1);
    Var(self, v_stop_se) = 0;
    frame.line(2);
    Var(self, v_stop_is) = Builtin(self, b_image_speed).get();
    frame.line(3);
    Var(self, v_stop_vs) = Builtin(self, b_vspeed).get();
    frame.line(4);
    Var(self, v_stop_hs) = Builtin(self, b_hspeed).get();
    frame.line(5);
    Var(self, v_stop_gr) = Builtin(self, b_gravity).get();
    frame.line(6);
    // At 0 the next running call goes straight to the snapshot branch instead of counting down.
    Var(self, v_stop_update) = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_stop_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_stop_init) = Method_New(&ScrStopInit);
    return frame.ret();
}

GameScript g_script("scr_stop_init", &ScrStopInit);
GameGlobalScript g_file("scr_stop_init", 10, &FileInit);

}  // namespace
