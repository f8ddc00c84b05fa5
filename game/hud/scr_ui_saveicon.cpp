// scr_ui_saveicon(): the turning save icon, fading out from the moment the
// controller's salpha is raised.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

// Keeps its whole state in two variables of `self`: salpha is both the trigger and the opacity,
// and simage is the running animation position. Each call steps both and then draws with the new
// values.
constexpr double kWhite = 16777215;

RValue ScrUiSaveicon(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_saveicon, self, other, argc, args);
    frame.line(1);
    if (!(Var(self, v_salpha).get() > CValue(0))) return frame.ret();
    frame.line(2);
    // Stepped before drawing, so a salpha raised to 1 first shows at 0.96 and is used up after
    // about 25 calls.
    Var(self, v_salpha) -= 0.04;
    Var(self, v_simage) += 0.1;
    frame.line(3);
    // simage grows by a tenth per call, so rounding down holds each picture for about ten calls.
    frame.call(fn_draw_sprite_ext, spr::spr_ui_saveicon, frame.call(fn_floor, Var(self, v_simage).get()), 208, 192, 1,
               1, 0, kWhite, Var(self, v_salpha).get());
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_saveicon, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_saveicon) = Method_New(&ScrUiSaveicon);
    return frame.ret();
}

GameScript g_script("scr_ui_saveicon", &ScrUiSaveicon);
GameGlobalScript g_file("scr_ui_saveicon", 10, &FileInit);

}  // namespace
