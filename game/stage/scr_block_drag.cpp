// scr_block_drag: the left mouse button picks a block up inside its box and
// moves it on the 16 px grid, onto cells free of terrain, until released.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/folder_names.h"

namespace {

constexpr int kLeftButton = 1;
constexpr int kGrid = 16;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_block_drag, self, other, argc, args);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue halfW = Builtin(self, b_sprite_width).get() * CValue(0.5);
    const CValue halfH = Builtin(self, b_sprite_height).get() * CValue(0.5);
    const CValue mx = Builtin(self, b_mouse_x).get();
    const CValue my = Builtin(self, b_mouse_y).get();
    frame.line(2);
    if (Var(self, v_drag).get() == CValue(0)) {
        if (mx > x - halfW && mx < x + halfW && my > y - halfH && my < y + halfH &&
            frame.call(fn_mouse_check_button_pressed, kLeftButton).truth())
            Var(self, v_drag) = 1;
    } else if (!frame.call(fn_mouse_check_button, kLeftButton).truth()) {
        frame.line(6);
        Var(self, v_drag) = 0;
    }
    frame.line(8);
    if (Var(self, v_drag).get() == CValue(1)) {
        const CValue gx = frame.call(fn_round, mx / CValue(kGrid)) * CValue(kGrid);
        const CValue gy = frame.call(fn_round, my / CValue(kGrid)) * CValue(kGrid);
        frame.line(10);
        if (!frame.call(fn_place_meeting, gx, gy, obj::solid_ground).truth()) {
            Builtin(self, b_x) = gx;
            Builtin(self, b_y) = gy;
        }
    }
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_block_drag, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_block_drag) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_block_drag", &Script);
GameGlobalScript g_file("scr_block_drag", 10, &FileInit);

}  // namespace
