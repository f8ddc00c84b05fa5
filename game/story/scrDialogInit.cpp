// scrDialogInit(): builds the answers of the current conversation node on the
// dialogue box's instance: the reply ids and texts, the row count and the
// area's full height, the answer panel for the row count and the platform,
// and each row's colour (silver for a reply given before).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

constexpr double kWhite = 16777215;
constexpr double kSilver = 12632256;
constexpr double kRowHeight = 13;

RValue ScrDialogInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDialogInit, self, other, argc, args);
    frame.line(1);
    Var(self, v_ansAr) = frame.call(fn_scrDialogReply, Global(gv_conversation).get());
    const CValue replies = Var(self, v_ansAr).get();
    frame.line(2);
    const CValue options =
        frame.call(fn_sign, replies[2]) + frame.call(fn_sign, replies[1]) + frame.call(fn_sign, replies[0]);
    Var(self, v_answerOptions) = options;
    frame.line(3);
    Var(self, v_answerHeightMax) = options * CValue(kRowHeight);
    frame.line(4);
    Var(self, v_answerHeight) = frame.call(fn_clamp, Var(self, v_answerHeight).get(), 0, Var(self, v_answerHeightMax).get());
    frame.line(5);
    const bool console = Global(gv_switch_os).get() > CValue(0) || Global(gv_control_gptype).get() == CValue(2);
    if (options == CValue(3)) Var(self, v_answerSprite) = console ? spr::answer_panel_three_console : spr::answer_panel_three;
    if (options == CValue(2)) Var(self, v_answerSprite) = console ? spr::answer_panel_two_console : spr::answer_panel_two;
    if (options == CValue(1)) Var(self, v_answerSprite) = console ? spr::answer_panel_one_console : spr::answer_panel_one;
    frame.line(6);
    for (int32_t row = 2; row >= 0; --row) {
        const CValue reply = replies[row];
        Var(self, v_ansTx)[row] = reply != CValue(0) ? frame.call(fn_scr_text, reply) : CValue("");
    }
    frame.line(7);
    for (int32_t row = 2; row >= 0; --row) {
        const bool given = frame.call(fn_scrDialogReplyGet, replies[row]) > CValue(0);
        Var(self, v_repCo)[row] = given ? kSilver : kWhite;
    }
    frame.line(8);
    frame.call(fn_scr_debug_message, "DIALOG ANSWERS BUILT");
    Var(self, v_answerSet) = 1;
    return frame.ret();
}

GameScript g_script("scrDialogInit", &ScrDialogInit);

}  // namespace
