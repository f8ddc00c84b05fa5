// scr_inv_draw_craftcomp(): kept empty; nothing calls it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

// The body only opens its frame and returns that frame's result untouched; FileInit stores it as a
// method in a global, and the two static objects at the end register both functions under one
// shared name.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_draw_craftcomp, self, other, argc, args);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_draw_craftcomp, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_draw_craftcomp) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_draw_craftcomp", &Script);
GameGlobalScript g_file("scr_inv_draw_craftcomp", 10, &FileInit);

}  // namespace
