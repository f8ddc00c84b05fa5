// scr_parallax_draw(): once per frame, halts the scenery sprites' animations
// and the side layers' vertical scroll while the game is stopped or the
// camera pans and resumes them once after; then moves every visible parallax
// slot (layer mode) or draws it (legacy mode, higher slots over lower ones).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Animation runs first and switches sprite and side layer speeds only when the paused state
// changes, remembered in v_spPause. The slot loop then runs every frame, even during a stop, and
// v_pmode picks between moving a room layer and drawing the slot through DrawLegacy. Both paths
// call scr_parallax_speed for a slot before they read its position. The tables, slot arrays and
// layer ids come from scr_parallax_init, which has to run first.
void SetTableSpeeds(ScriptFrame& frame, ZMObjectBase* self, bool running) {
    const CValue index = Var(self, v_spIndex).get();
    const CValue speed = Var(self, v_spSpeed).get();
    // v_spTotal holds the last index, not the count, so the loop includes it and ends at 0. For a
    // sprite listed twice, the entry with the lower index is written last and wins.
    for (int32_t k = Var(self, v_spTotal).get().toInt(); k >= 0; --k)
        frame.call(fn_sprite_set_speed, index[k], running ? speed[k] : CValue(0), 0);
}

void Animation(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue idL = Var(self, v_idLi).get();
    const CValue idR = Var(self, v_idRi).get();
    const bool panning = Global(gv_stage_camx).get() + Global(gv_stage_camy).get() != CValue(0);
    if (Global(gv_stop).get() == CValue(0) && !panning) {
        // v_spPause is 1 while speeds are held at 0. scr_parallax_init leaves it at 1, so the
        // first running frame also comes through here and applies the table.
        if (!(Var(self, v_spPause).get() > CValue(0))) return;
        SetTableSpeeds(frame, self, true);
        // The existence test comes first because the recorded speed is written only for a side
        // layer that the room has.
        if (frame.call(fn_layer_exists, idL).truth() &&
            frame.call(fn_layer_get_vspeed, idL) != Var(self, v_idLv).get())
            frame.call(fn_layer_vspeed, idL, Var(self, v_idLv).get());
        if (frame.call(fn_layer_exists, idR).truth() &&
            frame.call(fn_layer_get_vspeed, idR) != Var(self, v_idRv).get())
            frame.call(fn_layer_vspeed, idR, Var(self, v_idRv).get());
        Var(self, v_spPause) = 0;
        return;
    }
    // Already held: zeroing again each frame would change nothing.
    if (Var(self, v_spPause).get() != CValue(0)) return;
    SetTableSpeeds(frame, self, false);
    if (frame.call(fn_layer_exists, idL).truth()) frame.call(fn_layer_vspeed, idL, 0);
    if (frame.call(fn_layer_exists, idR).truth()) frame.call(fn_layer_vspeed, idR, 0);
    Var(self, v_spPause) = 1;
}

// These sprites cover the whole room from its origin, so DrawLegacy skips the parallax movement
// and tiling for them.
bool Stretched(const CValue& sprite) {
    return sprite == CValue(spr::spr_1060) || sprite == CValue(spr::spr_1066) || sprite == CValue(spr::spr_1128) ||
           sprite == CValue(spr::spr_1081);
}

void DrawLegacy(ScriptFrame& frame, ZMObjectBase* self, int32_t j) {
    const CValue sprite = Var(self, v_prlai)[j].get();
    if (!frame.call(fn_sprite_exists, sprite).truth() || !Var(self, v_prlav)[j].get().truth()) return;
    if (Stretched(sprite)) {
        frame.call(fn_draw_sprite_stretched, sprite, 0, 0, 0, Builtin(self, b_room_width).get(),
                   Builtin(self, b_room_height).get());
        return;
    }
    frame.call(fn_scr_parallax_speed, j);
    const CValue x = Var(self, v_prlxx)[j].get();
    const CValue y = Var(self, v_prlyy)[j].get();
    // Both flags set give 1 + 1 = 2 and tile in both directions. A sum of 1 tiles only if it is
    // the horizontal flag; vertical tiling alone falls through to a single plain draw.
    const CValue tiled = Var(self, v_prlht)[j].get() + Var(self, v_prlvt)[j].get();
    if (tiled == CValue(2)) frame.call(fn_draw_sprite_tiled, sprite, 0, x, y);
    else if (Var(self, v_prlht)[j].get() == CValue(1)) frame.call(fn_draw_background_htiled, sprite, x, y);
    else frame.call(fn_draw_sprite, sprite, 0, x, y);
}

RValue ScrParallaxDraw(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_parallax_draw, self, other, argc, args);
    frame.line(1);
    Animation(frame, self);
    frame.line(2);
    const bool layerMode = Var(self, v_pmode).get() != CValue(0);
    for (int32_t j = 0; j < 8; ++j) {
        if (!layerMode) {
            frame.line(4);
            DrawLegacy(frame, self, j);
            continue;
        }
        frame.line(3);
        // Slots that the set-up never filled have 0 here and are passed over.
        if (!Var(self, v_prlav)[j].get().truth()) continue;
        // Slot 3 becomes "bg_layer3", the same naming that scr_parallax_init uses.
        CValue name = "bg_layer";
        name += frame.call(fn_string, j);
        if (!frame.call(fn_layer_exists, name).truth()) continue;
        const CValue lid = frame.call(fn_layer_get_id, name);
        frame.call(fn_scr_parallax_speed, j);
        frame.call(fn_layer_x, lid, Var(self, v_prlxx)[j].get());
        frame.call(fn_layer_y, lid, Var(self, v_prlyy)[j].get());
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_parallax_draw, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_parallax_draw) = Method_New(&ScrParallaxDraw);
    return frame.ret();
}

GameScript g_script("scr_parallax_draw", &ScrParallaxDraw);
GameGlobalScript g_file("scr_parallax_draw", 10, &FileInit);

}  // namespace
