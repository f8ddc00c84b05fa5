// scr_ui_buttonsprite(): the sprite of the button icons of the current input:
// the pad type's sheet on a pad, the keyboard sheet otherwise, and always the
// Switch sheet on the Switch. Consoles fix the pad type first.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_console("console");
GameVariable v_switch_os("switch_os");
GameVariable v_xboxone("xboxone");
GameVariable v_control_gptype("control_gptype");
GameVariable v_control_input("control_input");
GameVariable v_scr_ui_buttonsprite("scr_ui_buttonsprite");

RValue* ScrUiButtonsprite(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ui_buttonsprite", self, other, result, argc, argv);
    frame.line(1);
    if (Global(v_console).get() > CValue(0)) {
        if (Global(v_switch_os).get() > CValue(0)) Global(v_control_gptype) = 2;
        else if (Global(v_xboxone).get() > CValue(0)) Global(v_control_gptype) = 0;
    }
    frame.line(2);
    int32_t sprite = spr::spr_851;
    if (Global(v_control_input).get() == CValue(2)) {
        const CValue type = Global(v_control_gptype).get();
        if (type == CValue(0)) sprite = spr::spr_845;
        else if (type == CValue(1)) sprite = spr::spr_850;
        else if (type == CValue(2)) sprite = spr::spr_847;
        else if (type == CValue(3)) sprite = spr::spr_851;
    }
    frame.line(3);
    if (Global(v_switch_os).get() > CValue(0)) sprite = spr::spr_847;
    return frame.ret(CValue(sprite));
}

RValue* FileInit(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_GlobalScript_scr_ui_buttonsprite", self, other, result, argc, argv);
    frame.line(1);
    Global(v_scr_ui_buttonsprite) = Method_New(&ScrUiButtonsprite);
    return frame.ret();
}

GameScript g_script("scr_ui_buttonsprite", &ScrUiButtonsprite);
GameGlobalScript g_file("scr_ui_buttonsprite", 10, &FileInit);

}  // namespace
