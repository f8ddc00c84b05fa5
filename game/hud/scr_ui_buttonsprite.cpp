// scr_ui_buttonsprite(): the sprite of the button icons of the current input:
// the pad type's sheet on a pad, the keyboard sheet otherwise, and always the
// Switch sheet on the Switch. Consoles fix the pad type first.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

RValue ScrUiButtonsprite(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_buttonsprite, self, other, argc, args);
    frame.line(1);
    if (Global(gv_console).get() > CValue(0)) {
        if (Global(gv_switch_os).get() > CValue(0)) Global(gv_control_gptype) = 2;
        else if (Global(gv_xboxone).get() > CValue(0)) Global(gv_control_gptype) = 0;
    }
    frame.line(2);
    int32_t sprite = spr::spr_851;
    if (Global(gv_control_input).get() == CValue(2)) {
        const CValue type = Global(gv_control_gptype).get();
        if (type == CValue(0)) sprite = spr::spr_845;
        else if (type == CValue(1)) sprite = spr::spr_850;
        else if (type == CValue(2)) sprite = spr::spr_847;
        else if (type == CValue(3)) sprite = spr::spr_851;
    }
    frame.line(3);
    if (Global(gv_switch_os).get() > CValue(0)) sprite = spr::spr_847;
    return frame.ret(CValue(sprite));
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_buttonsprite, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_buttonsprite) = Method_New(&ScrUiButtonsprite);
    return frame.ret();
}

GameScript g_script("scr_ui_buttonsprite", &ScrUiButtonsprite);
GameGlobalScript g_file("scr_ui_buttonsprite", 10, &FileInit);

}  // namespace
