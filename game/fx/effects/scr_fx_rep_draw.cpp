// scr_fx_rep_draw(tx, ty): draws the replicator beam, four flickering red
// and white lines from the caller's two fire points to jittered ends round
// the target, now and then with a dust puff at the target.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"
#include "game/fx/effects/replicator_jitter.h"

namespace {

// Draws the beam afresh on each call, using jitter offsets and a countdown kept on the calling
// instance. The offsets in v_rnx are replaced only when the countdown runs out, while alpha and
// colours are picked anew for each line, so the beam flickers faster than its ends move. The
// caller needs v_rnr, v_rcd, v_rnx and both fire offsets set before the first call. GameMaker
// packs red into the lowest byte of a colour, which is why full red is 255.
constexpr int kRed = 255;
constexpr int kWhite = 16777215;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fx_rep_draw, self, other, argc, args);
    const CValue& tx = frame.arg(0);
    const CValue& ty = frame.arg(1);
    frame.line(1);
    // While the game is stopped the countdown and offsets hold, but the lines below are still
    // drawn and go on flickering.
    if (Global(gv_stop).get() == CValue(0)) {
        // With v_rcd at 10, one call picks offsets and sets v_rnr to 10, the next ten count it
        // down to 0, and the one after picks again: new offsets every 11 calls.
        if (Var(self, v_rnr).get() > CValue(0)) {
            Var(self, v_rnr) -= 1;
        } else {
            replicator_draw_jitter(frame, self);
            Var(self, v_rnr) = Var(self, v_rcd).get();
        }
    }
    frame.line(10);
    const CValue x = Builtin(self, b_x).get();
    const CValue startY = Builtin(self, b_y).get() + Var(self, v_fireoffsety).get();
    const CValue right = x + Var(self, v_fireoffsetx).get();
    const CValue left = x - Var(self, v_fireoffsetx).get();
    for (int k = 0; k < 4; ++k) {
        frame.line(11 + 2 * k);
        frame.call(fn_draw_set_alpha, frame.call(fn_random_range, 0.2, 0.4));
        // Each colour is picked in its own statement because C++ leaves the order of evaluating
        // arguments open; this fixes the order of the random draws.
        const CValue c1 = frame.call(fn_choose, kRed, kWhite);
        const CValue c2 = frame.call(fn_choose, kRed, kWhite);
        // Even k starts at the right fire point, odd k at the left. Line k takes entry k for x and
        // k + 1 for y, so v_rnx needs at least five entries: the last line reads 3 and 4.
        frame.call(fn_draw_line_width_colour, k % 2 == 0 ? right : left, startY, tx + Var(self, v_rnx)[k],
                   ty + Var(self, v_rnx)[k + 1], 1, c1, c2);
    }
    frame.line(19);
    // Draw alpha is global state in GameMaker, so without this reset later drawing would stay
    // faint.
    frame.call(fn_draw_set_alpha, 1);
    frame.line(20);
    // irandom includes its upper bound, so 0 and 1 pass out of 101 values, about 2% of calls. The
    // same bound makes the indices below run from 0 to 4, matching the entries used by the lines.
    if (frame.call(fn_irandom, 100) < CValue(2)) {
        const int32_t ix = frame.call(fn_irandom, 4).toInt();
        const int32_t iy = frame.call(fn_irandom, 4).toInt();
        frame.call(fn_scr_create_depth, tx + Var(self, v_rnx)[ix], ty + Var(self, v_rnx)[iy], 100, obj::o_fx_staub);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fx_rep_draw, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fx_rep_draw) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_fx_rep_draw", &Script);
GameGlobalScript g_file("scr_fx_rep_draw", 10, &FileInit);

}  // namespace
