// scr_control_pause(): the pause toggle. It pauses or resumes only while the
// stage is open, the player exists and no panel, store, dialogue, online
// game or end-of-run sequence holds the game; the pause menu's cursor then
// starts at 1.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

RValue ScrControlPause(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_control_pause, self, other, argc, args);
    frame.line(1);
    CValue panels = Global(gv_store_open).get();
    panels += Global(gv_scorecap).get();
    if (!(Global(gv_loading).get() == CValue(0) && Global(gv_player_exists).get() > CValue(0) &&
          panels == CValue(0) && Global(gv_iOnline).get() == CValue(0) && Global(gv_dialog).get() == CValue("") &&
          !frame.call(fn_instance_exists, obj::o_finalfade).truth()))
        return frame.ret();
    frame.line(2);
    CValue held = Global(gv_inventory).get();
    held += Global(gv_store_open).get();
    held += Global(gv_playIntro).get();
    if (held == CValue(0)) {
        Global(gv_pause) = CValue(1) - Global(gv_pause).get();
        Global(gv_stop) = Global(gv_pause).get();
    }
    frame.line(3);
    if (Global(gv_pause).get() == CValue(1)) Global(gv_rido) = 1;
    return frame.ret();
}

GameScript g_script("scr_control_pause", &ScrControlPause);

}  // namespace
