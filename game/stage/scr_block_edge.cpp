// scr_block_edge: draws the inner-corner marks kept in s_em1 to s_em4 over the
// block, in that order; a slot of 15 or less holds no mark.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_block_edge, self, other, argc, args);
    frame.line(1);
    for (const GameVariable* slot : {&v_s_em1, &v_s_em2, &v_s_em3, &v_s_em4}) {
        const CValue mark = Var(self, *slot).get();
        if (mark > CValue(15))
            frame.call(fn_draw_sprite, Builtin(self, b_sprite_index).get(), mark, Builtin(self, b_x).get(),
                       Builtin(self, b_y).get());
    }
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_block_edge, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_block_edge) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_block_edge", &Script);
GameGlobalScript g_file("scr_block_edge", 10, &FileInit);

}  // namespace
