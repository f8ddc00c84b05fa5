// scr_inv_draw_craftcomp(): kept empty; nothing calls it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/global_names.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_inv_draw_craftcomp", self, other, result, argc, argv);
    return frame.ret();
}

RValue* FileInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_GlobalScript_scr_inv_draw_craftcomp", self, other, result, argc, argv);
    frame.line(1);
    Global(gv_scr_inv_draw_craftcomp) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_draw_craftcomp", &Script);
GameGlobalScript g_file("scr_inv_draw_craftcomp", 10, &FileInit);

}  // namespace
