// scrKarmaReply(id, amount): the karma change of a conversation answer. Skips
// the change when the id is in the reply memory; announces the two extremes
// every time they are reached, and any other change as scrKarma does.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

constexpr double kAqua = 16776960;
constexpr double kOrange = 4235519;
constexpr double kFuchsia = 16711935;

RValue ScrKarmaReply(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrKarmaReply, self, other, argc, args);
    frame.line(1);
    if (frame.call(fn_scrDialogReplyGet, frame.arg(0)) != CValue(0)) return frame.ret();
    frame.line(2);
    const CValue old = Global(gv_player_karma).get();
    Global(gv_player_karma) += frame.arg(1);
    Global(gv_player_karma) = frame.call(fn_clamp, Global(gv_player_karma).get(), -10, 10);
    const CValue now = Global(gv_player_karma).get();
    frame.line(3);
    if (now == CValue(10)) {
        frame.call(fn_scr_popup, frame.call(fn_scr_text, 369), kAqua);
        frame.call(fn_scr_sfx, snd::menu_open);
    } else if (now == CValue(-10)) {
        frame.line(4);
        frame.call(fn_scr_popup, frame.call(fn_scr_text, 368), kFuchsia);
        frame.call(fn_scr_sfx, snd::menu_close);
    } else if (now != old) {
        frame.line(5);
        if (now > old) {
            frame.call(fn_scr_sfx, snd::menu_open);
            frame.call(fn_scr_popup, frame.call(fn_scr_text, 371), kAqua);
        } else {
            frame.call(fn_scr_sfx, snd::menu_close);
            frame.call(fn_scr_popup, frame.call(fn_scr_text, 370), kOrange);
        }
    }
    return frame.ret();
}

GameScript g_script("scrKarmaReply", &ScrKarmaReply);

}  // namespace
