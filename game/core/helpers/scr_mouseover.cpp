// scr_mouseover(): whether the pointer is over the calling instance. On the
// console in a paused stage and the two menu screens it needs the left
// button held inside the sprite's box; elsewhere the mouse cursor object
// must overlap the caller while the mouse is in use.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/folder_names.h"

namespace {

RValue ScrMouseover(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_mouseover, self, other, argc, args);
    frame.line(1);
    CValue over = 0;
    bool press = false;
    frame.line(2);
    if (Global(gv_switch_os).get() > CValue(0)) {
        if (Global(gv_stage).get() > CValue(0) && Global(gv_pause).get() > CValue(0)) press = true;
        const CValue room = Builtin(self, b_room).get();
        if (room == CValue(rm::rm_menu) || room == CValue(rm::rm_saveslot)) press = true;
    }
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(5);
    if (press) {
        const CValue w = Builtin(self, b_sprite_width).get() * CValue(0.5) - CValue(1);
        const CValue h = Builtin(self, b_sprite_height).get() * CValue(0.5) - CValue(1);
        const CValue mx = Builtin(self, b_mouse_x).get();
        const CValue my = Builtin(self, b_mouse_y).get();
        frame.line(8);
        if (mx > x - w && mx < x + w && my > y - h && my < y + h && frame.call(fn_mouse_check_button, 1).truth())
            over = 1;
    } else if (Global(gv_mouseactive).get() > CValue(0)) {
        frame.line(11);
        over = frame.call(fn_place_meeting, x, y, obj::o_mouse);
    }
    return frame.ret(over);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_mouseover, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_mouseover) = Method_New(&ScrMouseover);
    return frame.ret();
}

GameScript g_script("scr_mouseover", &ScrMouseover);
GameGlobalScript g_file("scr_mouseover", 10, &FileInit);

}  // namespace
