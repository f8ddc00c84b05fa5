// scr_goto(target): asks every controller to change to the target room; in a
// stage the stage objects also freeze for ten frames. The controller's
// interface drawing carries the change out.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/core/room_flow/folder_names.h"

namespace {

RValue ScrGoto(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_goto, self, other, argc, args);
    const CValue target = frame.arg(0);
    frame.line(1);
    for (ZMObjectBase* control : frame.with(obj::o_control)) {
        frame.line(2);
        if (Global(gv_stage).get() > CValue(0)) Global(gv_stoptime) = 10;
        frame.line(3);
        Var(control, v_skip) = 1;
        frame.line(4);
        Var(control, v_skipto) = target;
    }
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_goto, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_goto) = Method_New(&ScrGoto);
    return frame.ret();
}

GameScript g_script("scr_goto", &ScrGoto);
GameGlobalScript g_file("scr_goto", 10, &FileInit);

}  // namespace
