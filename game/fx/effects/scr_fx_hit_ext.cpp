// scr_fx_hit_ext(sprite, subimg): the hit flash of a caller drawn from
// several sprites, with no view test; now and then it throws out a debris
// chip (never for the player's own bodies or at low detail).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Takes the sprite and frame from its arguments but position, scale and angle from the caller, so
// each part is drawn at the caller's origin. Every call that draws also lowers the shared hit
// level, so a caller flashing three parts per step uses it up three times as fast as with one. Fog
// is on only around the draw itself.
RValue ScrFxHitExt(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fx_hit_ext, self, other, argc, args);
    const CValue sprite = frame.arg(0);
    const CValue subimg = frame.arg(1);
    frame.line(1);
    if (!frame.call(fn_sprite_exists, sprite).truth()) return frame.ret();
    // Either level is enough here, so a spawning caller is drawn white without having been hit.
    if (Var(self, v_hit).get() <= CValue(0) && Var(self, v_spawn).get() <= CValue(0)) return frame.ret();
    frame.line(3);
    const CValue object = Builtin(self, b_object_index).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (Global(gv_details).get() > CValue(2) && object != CValue(obj::o_player) &&
        object != CValue(obj::o_playerDummy)) {
        frame.line(4);
        // New chips stop once 12 are alive, which keeps long fights from filling the room with
        // them.
        if (frame.call(fn_instance_number, obj::o_fx_parts) < CValue(12)) {
            const CValue r = frame.call(fn_irandom, 10);
            const CValue dx = frame.call(fn_irandom_range, -4, 4);
            const CValue dy = frame.call(fn_irandom_range, -4, 4);
            // The roll is 0 to 10 and only 9 and 10 pass, so about 2 calls in 11 throw a chip, up
            // to 4 px from the origin on each axis.
            if (r > CValue(8)) frame.call(fn_scr_create_depth, x + dx, y + dy, 820, obj::o_fx_parts);
        }
    }
    frame.line(9);
    frame.call(fn_gpu_set_fog, true, 16777215, 0, 0);
    frame.call(fn_draw_sprite_ext, sprite, subimg, x, y, Builtin(self, b_image_xscale).get(),
               Builtin(self, b_image_yscale).get(), Builtin(self, b_image_angle).get(), 16777215,
               Var(self, v_hit).get() * CValue(0.7) + Var(self, v_spawn).get() * CValue(0.4));
    frame.call(fn_gpu_set_fog, false, 0, 0, 0);
    frame.line(12);
    // Only hit is lowered; spawn is read but left as it is, so its fade has to come from the
    // caller.
    if (Var(self, v_hit).get() > CValue(0)) Var(self, v_hit) -= 0.067;
    return frame.ret();
}

// The global and the registration below lead to the same function, so a change to its body reaches
// both ways of calling it.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fx_hit_ext, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fx_hit_ext) = Method_New(&ScrFxHitExt);
    return frame.ret();
}

GameScript g_script("scr_fx_hit_ext", &ScrFxHitExt);
GameGlobalScript g_file("scr_fx_hit_ext", 10, &FileInit);

}  // namespace
