// The start's choice between continuing the current slot and a new game.
#include "game/save/start_slot.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/save/save_ini.h"

namespace {

GameFunction fn_scr_ini_xopen("scr_ini_xopen");
GameFunction fn_scr_ini_file("scr_ini_file");
GameFunction fn_scr_stage_getroom("scr_stage_getroom");
GameFunction fn_scr_load("scr_load");
GameFunction fn_scr_goto("scr_goto");
GameFunction fn_scr_debug_message("scr_debug_message");
GameFunction fn_ini_close("ini_close");
GameVariable v_saveslot("saveslot");
GameVariable v_useBuffer("useBuffer");
GameVariable v_sendAchievements("sendAchievements");
// The stage room the start continues the slot in; absent or 0 when it does not.
GameVariable v_startContinue("startContinue");

constexpr char kSection[] = "gen";

// The stage room of the current slot's game in progress, or 0 when the slot
// holds none: the slot is in use ("base") and was saved in a stage ("stcr"),
// as the slot screen's card counts it. Only the file path is read here.
int32_t ProgressRoom(ScriptFrame& frame) {
    if (Global(v_useBuffer).get() != CValue(0)) return 0;
    if (frame.call(fn_scr_ini_xopen, frame.call(fn_scr_ini_file, Global(v_saveslot).get())) != CValue(true)) return 0;
    const CValue used = save::ReadReal(frame, kSection, "base", 0);
    const CValue stage = save::ReadReal(frame, kSection, "stcr", 0);
    frame.call(fn_ini_close);
    if (!(used > CValue(0)) || stage == CValue(0)) return 0;
    return frame.call(fn_scr_stage_getroom, stage).toInt();
}

}  // namespace

int32_t StartSlot_FirstRoom(ScriptFrame& frame) {
    const int32_t room = ProgressRoom(frame);
    Global(v_startContinue) = room;
    if (room <= 0 || room == rm::rm_intro) return rm::rm_intro;
    frame.call(fn_scr_debug_message, "START: THE SLOT HOLDS A GAME -> CONTINUE");
    return rm::rm_saveslot;
}

bool StartSlot_Continue(ScriptFrame& frame) {
    const CValue room = save::Read(frame, v_startContinue);
    if (!(room > CValue(0))) return false;
    Global(v_startContinue) = 0;
    // The controller loads the slot in its step, before its drawing changes the room.
    for ([[maybe_unused]] ZMObjectBase* control : frame.with(obj::o_control)) frame.call(fn_scr_load);
    Global(v_sendAchievements) = 1;
    frame.call(fn_scr_goto, room);
    return true;
}
