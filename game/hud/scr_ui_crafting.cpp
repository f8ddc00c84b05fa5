// scr_ui_crafting(): the crafting progress in the middle of the screen; it
// fills by 0.2 a frame with a tick sound and, once full, hands the craft to
// the inventory, counts it and plays the completion sound.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kFull = 17;
constexpr int32_t kSoundTick = 55;
constexpr int32_t kSoundDone = 17;

RValue ScrUiCrafting(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_crafting, self, other, argc, args);
    frame.line(1);
    if (!(Var(self, v_crafting).get() > CValue(0))) {
        Var(self, v_crimi) = 0;
        return frame.ret();
    }
    frame.line(2);
    if (Var(self, v_crimi).get() < CValue(kFull)) {
        Var(self, v_crimi) += 0.2;
        frame.call(fn_scr_sfx, kSoundTick);
    } else {
        frame.line(3);
        frame.call(fn_scr_sfx, kSoundDone);
        frame.call(fn_scr_inv_crafting_add, Var(self, v_crafting).get());
        Global(gv_stats_crafting) += 1;
        Var(self, v_crimi) = 0;
        Var(self, v_crafting) = 0;
    }
    frame.line(4);
    frame.call(fn_draw_sprite_ext, spr::crafting_progress, 0, 192, 90, 1, 1, 0, kWhite, 0.8);
    frame.call(fn_draw_sprite_ext, spr::crafting_progress, frame.call(fn_round, Var(self, v_crimi).get()), 192, 90, 1, 1, 0,
               kWhite, 0.8);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_crafting, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_crafting) = Method_New(&ScrUiCrafting);
    return frame.ret();
}

GameScript g_script("scr_ui_crafting", &ScrUiCrafting);
GameGlobalScript g_file("scr_ui_crafting", 10, &FileInit);

}  // namespace
