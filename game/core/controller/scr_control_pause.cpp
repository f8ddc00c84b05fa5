// scr_control_pause(): the pause toggle. It pauses or resumes only while the
// stage is open, the player exists and no panel, store, dialogue, online
// game or end-of-run sequence holds the game; the pause menu's cursor then
// starts at 1.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_loading("loading");
GameVariable v_player_exists("player_exists");
GameVariable v_store_open("store_open");
GameVariable v_scorecap("scorecap");
GameVariable v_iOnline("iOnline");
GameVariable v_dialog("dialog");
GameVariable v_inventory("inventory");
GameVariable v_playIntro("playIntro");
GameVariable v_pause("pause");
GameVariable v_stop("stop");
GameVariable v_rido("rido");

RValue* ScrControlPause(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_control_pause", self, other, result, argc, argv);
    frame.line(1);
    CValue panels = Global(v_store_open).get();
    panels += Global(v_scorecap).get();
    if (!(Global(v_loading).get() == CValue(0) && Global(v_player_exists).get() > CValue(0) &&
          panels == CValue(0) && Global(v_iOnline).get() == CValue(0) && Global(v_dialog).get() == CValue("") &&
          !frame.call(fn_instance_exists, obj::o_finalfade).truth()))
        return frame.ret();
    frame.line(2);
    CValue held = Global(v_inventory).get();
    held += Global(v_store_open).get();
    held += Global(v_playIntro).get();
    if (held == CValue(0)) {
        Global(v_pause) = CValue(1) - Global(v_pause).get();
        Global(v_stop) = Global(v_pause).get();
    }
    frame.line(3);
    if (Global(v_pause).get() == CValue(1)) Global(v_rido) = 1;
    return frame.ret();
}

GameScript g_script("scr_control_pause", &ScrControlPause);

}  // namespace
