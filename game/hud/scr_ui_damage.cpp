// scr_ui_damage(): full-screen flashes when the player's health falls (red)
// or rises (green), each fading over 100 frames; the heal flash lies over the
// damage flash.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

// Detects health changes by comparing the player's hit points with the value remembered on the
// calling object from the previous call. Each change starts a flash strength at 1, which is drawn
// and then lowered on every call until it runs out.
constexpr double kWhite = 16777215;

RValue ScrUiDamage(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ui_damage, self, other, argc, args);
    const CValue hp = Global(gv_player_hp).get();
    frame.line(1);
    // Another loss during a fade sets the strength back to 1 instead of adding to it.
    if (hp < Var(self, v_hp_temp).get()) Var(self, v_ui_damage) = 1;
    if (hp > Var(self, v_hp_temp).get()) Var(self, v_ui_heal) = 1;
    frame.line(2);
    // Must follow both comparisons; stored earlier, the old value would equal the new one and no
    // flash would start.
    Var(self, v_hp_temp) = hp;
    frame.line(3);
    const CValue damage = Var(self, v_ui_damage).get();
    if (damage > CValue(0)) {
        // The strength scales the opacity, so a flash begins at 0.8 and is at 0.4 when half faded.
        frame.call(fn_draw_sprite_ext, spr::damage_flash, 0, 0, 0, 13, 7, 0, kWhite, damage * CValue(0.8));
        Var(self, v_ui_damage) = damage - CValue(0.01);
    }
    frame.line(4);
    const CValue heal = Var(self, v_ui_heal).get();
    if (heal > CValue(0)) {
        frame.call(fn_draw_sprite_ext, spr::heal_flash, 0, 0, 0, 13, 7, 0, kWhite, heal * CValue(0.6));
        Var(self, v_ui_heal) = heal - CValue(0.01);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_ui_damage, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_ui_damage) = Method_New(&ScrUiDamage);
    return frame.ret();
}

GameScript g_script("scr_ui_damage", &ScrUiDamage);
GameGlobalScript g_file("scr_ui_damage", 10, &FileInit);

}  // namespace
