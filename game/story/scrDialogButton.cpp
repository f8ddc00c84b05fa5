// scrDialogButton(id, height): the talk prompt of a talking character, run
// from its Draw event: within 32 pixels of the player (or touching) and free,
// the sprint input talks; within 128 pixels the character's talk button is
// shown `height` pixels above it. Returns 1 in a step in which the talk input
// is active in talk range.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

// Two jobs share one distance reading: starting the conversation and feeding the button instance.
// Talking needs the close range, a zero sum over this table and an empty global.dialog. The button
// needs only the wider range, so a busy player still sees it. A start stores the id in
// global.conversation, the node whose replies scrDialogInit builds, and passes the matching text
// to scr_dialog.
const GameVariable kBusy[] = {GameVariable("player_fire"),   GameVariable("move_left"), GameVariable("move_right"),
                              GameVariable("move_up"),       GameVariable("move_down"), GameVariable("move_fire"),
                              GameVariable("player_usable"), GameVariable("terminal"),  GameVariable("pause"),
                              GameVariable("stop")};

RValue ScrDialogButton(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDialogButton, self, other, argc, args);
    const CValue& id = frame.arg(0);
    const CValue& height = frame.arg(1);
    frame.line(1);
    // The target point is 8 pixels above global.playery, since y grows downwards.
    const CValue distance =
        frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(8));
    const bool touching =
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth();
    frame.line(2);
    const bool talkRange = distance < CValue(32) || touching;
    const bool buttonRange = distance < CValue(128) || touching;
    frame.line(3);
    CValue busy = 0;
    for (const GameVariable& flag : kBusy) busy += Global(flag).get();
    const CValue dialog = Global(gv_dialog).get();
    // The type test comes before text(), so a value that is not a string counts as not free. The
    // "" written by scrDialogReset makes this true again.
    const bool free = busy == CValue(0) && dialog.isString() && dialog.text()[0] == '\0';
    frame.line(4);
    int talk = 0;
    if (free && talkRange) {
        // Raised by range alone, before the sprint input is looked at.
        Global(gv_dashTalk) = 1;
        if (Global(gv_move_sprint).get() > CValue(0)) {
            talk = 1;
            // Id 0 starts nothing, yet the script still returns 1 for the press.
            if (id != CValue(0)) {
                frame.call(fn_scr_debug_message, "TALK PRESSED");
                Global(gv_conversation) = id;
                frame.call(fn_scr_dialog, frame.call(fn_scr_text, id), 0);
            }
        }
    }
    frame.line(5);
    const CValue button = Var(self, v_talkButton).get();
    // -1 means no button and skips the instance lookup.
    if (button != CValue(-1) && frame.call(fn_instance_exists, button).truth()) {
        const CValue showBut = Var(self, v_showBut).get();
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get() - height;
        for (ZMObjectBase* shown : frame.with(button)) {
            if (buttonRange) {
                Var(shown, v_isActive) = 1;
                Var(shown, v_showBut) = showBut;
                Var(shown, v_keytype) = 3;
                Var(shown, v_kbtype) = 6;
                // Without a positive showBut the button keeps its former place and showTalk.
                if (showBut > CValue(0)) {
                    Var(shown, v_showTalk) = 1;
                    Builtin(shown, b_x) = x;
                    Builtin(shown, b_y) = y;
                }
            } else {
                Var(shown, v_showBut) = 0;
                Var(shown, v_showTalk) = 0;
            }
        }
    }
    frame.line(6);
    return frame.ret(talk);
}

GameScript g_script("scrDialogButton", &ScrDialogButton);

}  // namespace
