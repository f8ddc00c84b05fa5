// scr_fx_rep_init(): gives the caller the replicator beam's jitter offsets
// and their redraw count.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"
#include "game/fx/effects/replicator_jitter.h"

namespace {

// Prepares the calling instance for the beam's drawing script, which reads and updates the same
// variables on each call, so this has to run first. The zero countdown makes the first drawing
// call that finds the game running pick new offsets at once.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_fx_rep_init, self, other, argc, args);
    frame.line(1);
    Var(self, v_rnr) = 0;
    Var(self, v_rcd) = 10;
    Var(self, v_myrepli) = 0;
    frame.line(4);
    // Offsets are filled here as well because the drawing reads them even when the game is stopped
    // and it skips its own refresh.
    replicator_draw_jitter(frame, self);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_fx_rep_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_fx_rep_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_fx_rep_init", &Script);
GameGlobalScript g_file("scr_fx_rep_init", 10, &FileInit);

}  // namespace
