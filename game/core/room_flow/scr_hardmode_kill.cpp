// scr_hardmode_kill(level): a placed instance removes itself outside the
// modes it belongs to: level 0 only in mode 0, levels 1 and 2 from their mode
// up, level 3 only in homerun mode.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/room_flow/folder_names.h"

namespace {

RValue ScrHardmodeKill(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_hardmode_kill, self, other, argc, args);
    const CValue& level = frame.arg(0);
    frame.line(1);
    if (level == CValue(0)) {
        frame.line(2);
        if (Global(gv_hardmode).get() != CValue(0)) frame.call(fn_instance_destroy);
    } else if (level < CValue(3)) {
        frame.line(4);
        if (level > Global(gv_hardmode).get()) frame.call(fn_instance_destroy);
    } else {
        frame.line(6);
        if (Global(gv_homerun).get() == CValue(0)) frame.call(fn_instance_destroy);
    }
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_hardmode_kill, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_hardmode_kill) = Method_New(&ScrHardmodeKill);
    return frame.ret();
}

GameScript g_script("scr_hardmode_kill", &ScrHardmodeKill);
GameGlobalScript g_file("scr_hardmode_kill", 10, &FileInit);

}  // namespace
