// scr_fx_hit(): draws the caller's sprite as a solid silhouette over it while
// its hit level is above 0 (cyan for the scanner's target in fire mode 0),
// then lowers the level; an off-screen flash still runs out.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// The large boss drawn wherever it is.
bool AlwaysVisible(const CValue& object) { return object == CValue(obj::o_enemy_swampboss); }

// The order matters: a missing sprite or a spent level returns at once, then comes the view test
// around the drawing, and the level is lowered last, outside that test. A caller without a valid
// sprite therefore keeps its level until it has one again.
RValue ScrFxHit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fx_hit, self, other, argc, args);
    frame.line(1);
    const CValue sprite = Builtin(self, b_sprite_index).get();
    // -1 is the value of sprite_index without a sprite and -4 is noone; both are sorted out before
    // the engine is asked about the sprite.
    if (sprite == CValue(-4) || sprite == CValue(-1)) return frame.ret();
    if (!frame.call(fn_sprite_exists, sprite).truth()) return frame.ret();
    if (Var(self, v_hit).get() <= CValue(0)) return frame.ret();
    frame.line(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The 32 px margin lets a sprite flash while its origin is just outside the view but part of
    // it may still show.
    const bool visible = AlwaysVisible(Builtin(self, b_object_index).get()) ||
                         (x > Global(gv_view_x).get() - CValue(32) && x < Global(gv_view_xw).get() + CValue(32) &&
                          y > Global(gv_view_y).get() - CValue(32) && y < Global(gv_view_yh).get() + CValue(32));
    if (visible) {
        frame.line(3);
        // A full hit alone gives 0.7. spawn adds up to 0.4 for a value of 1, but cannot start a
        // flash here, since a hit level of 0 has already returned.
        const CValue alpha = Var(self, v_hit).get() * CValue(0.7) + Var(self, v_spawn).get() * CValue(0.4);
        auto draw = [&] {
            frame.call(fn_draw_sprite_ext, sprite, Builtin(self, b_image_index).get(), x, y,
                       Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
                       Builtin(self, b_image_angle).get(), 16777215, alpha);
        };
        if (Global(gv_html).get() == CValue(0)) {
            frame.line(4);
            CValue colour = 16777215;
            // iScan holds an instance id, so only the one scanned instance turns cyan, not others
            // of its kind.
            if (Global(gv_firemode).get() == CValue(0) && Global(gv_iScan).get() == Builtin(self, b_id).get())
                colour = 16776960;
            // With fog starting and ending at 0 every pixel takes the fog colour while the
            // sprite's alpha keeps its shape. It must be switched off after the draw, or
            // everything drawn later would come out in one flat colour.
            frame.call(fn_gpu_set_fog, true, colour, 0, 0);
            draw();
            frame.call(fn_gpu_set_fog, false, 0, 0, 0);
        } else {
            frame.line(8);
            frame.call(fn_shader_set, 0);
            draw();
            frame.call(fn_shader_reset);
        }
    }
    frame.line(12);
    // From 1 the level runs out in 15 calls and ends just below 0, which the test at the top
    // treats as finished.
    if (Var(self, v_hit).get() > CValue(0)) Var(self, v_hit) -= 0.067;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fx_hit, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fx_hit) = Method_New(&ScrFxHit);
    return frame.ret();
}

GameScript g_script("scr_fx_hit", &ScrFxHit);
GameGlobalScript g_file("scr_fx_hit", 10, &FileInit);

}  // namespace
