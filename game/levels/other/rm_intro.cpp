// rm_intro: the room after start-up. Its creation code resets the menu
// cursor; the intro sequences play only when a new game asked for them (the
// story room sets introNewGame), otherwise the room hands on to the main menu.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/other/folder_names.h"

namespace {

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_intro_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rido) = 0;
    frame.line(2);
    frame.call(fn_scr_debug_message, "*** VANTOR START INTRO...");
    frame.line(3);
    const bool newGame = frame.call(fn_variable_global_exists, "introNewGame").truth() &&
                         Global(gv_introNewGame).get() > CValue(0);
    if (newGame) {
        Global(gv_introNewGame) = 0;
    } else {
        frame.line(4);
        frame.call(fn_scrSequenceDestroyAll, "layIntro");
        frame.call(fn_scr_goto, rm::rm_menu);
    }
    return frame.ret();
}

GameRoomCode g_create("rm_intro", &Create);

}  // namespace
