// scr_block_test: in the test stage, re-skins a block by the global block style
// when the style has changed since the block last looked.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/folder_names.h"

namespace {

// The block sprite of each style.
constexpr int32_t kStyles[] = {spr::nature_block, spr::sand_block, spr::stone_block, spr::snow_block,
                               spr::tech_block, spr::metal_block, spr::spr_169};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_block_test, self, other, argc, args);
    frame.line(1);
    const CValue style = Global(gv_blocktype).get();
    if (Builtin(self, b_room).get() != CValue(rm::rm_stage_test) || Var(self, v_blockset).get() == style)
        return frame.ret();
    frame.line(3);
    for (int i = 0; i < 7; ++i)
        if (style == CValue(i)) Var(self, v_sprite) = kStyles[i];
    frame.line(12);
    Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
    Var(self, v_blockset) = style;
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_block_test, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_block_test) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_block_test", &Script);
GameGlobalScript g_file("scr_block_test", 10, &FileInit);

}  // namespace
