// seqEnd2(): called by the second intro sequence when it has played: the
// sequence goes, the new game gets its loadout and the game moves on to the
// start stage.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_seqEnd2, self, other, argc, args);
    frame.line(1);
    frame.call(fn_scr_debug_message, "INTRO END");
    frame.line(2);
    frame.call(fn_scrSequenceDestroyAll, "layIntro2");
    frame.line(3);
    frame.call(fn_scrVantorDemo);
    frame.line(4);
    frame.call(fn_scr_goto, rm::rm_stage_ionStart);
    return frame.ret();
}

GameScript g_script("seqEnd2", &Script);

}  // namespace
