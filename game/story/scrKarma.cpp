// scrKarma(amount): changes karma within -10 to 10; a change that moves the
// value sounds and shows "KARMA GAINED!" or "KARMA LOST..".
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

// Applies the amount, clamps the result and compares it with the value before, so sound and popup
// follow the real movement, not the requested one.
constexpr double kAqua = 16776960;
constexpr double kOrange = 4235519;

RValue ScrKarma(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrKarma, self, other, argc, args);
    frame.line(1);
    const CValue old = Global(gv_player_karma).get();
    frame.line(2);
    Global(gv_player_karma) += frame.arg(0);
    Global(gv_player_karma) = frame.call(fn_clamp, Global(gv_player_karma).get(), -10, 10);
    const CValue now = Global(gv_player_karma).get();
    frame.line(3);
    // At karma 10 a gain of 1 is clamped back to 10 and stays silent. From 9 a gain of 3 also ends
    // at 10, but counts as a gain because the value moved.
    if (now == old) return frame.ret();
    frame.line(4);
    if (now > old) {
        frame.call(fn_scr_sfx, snd::menu_open);
        frame.call(fn_scr_popup, frame.call(fn_scr_text, 371), kAqua);
    } else {
        frame.line(5);
        frame.call(fn_scr_sfx, snd::menu_close);
        frame.call(fn_scr_popup, frame.call(fn_scr_text, 370), kOrange);
    }
    return frame.ret();
}

GameScript g_script("scrKarma", &ScrKarma);

}  // namespace
