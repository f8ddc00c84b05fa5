// scr_ini_reset(): the state of a new game in the current slot: the run and
// the world progress back to their start as for new game plus, and the
// character, the inventory, the tutorials and scans and the difficulty flags
// with them; the caller's fog grid covered and the slot's fog file deleted
// (not at start-up, where the slot's explored maps must survive).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/player_state_arrays.h"
#include "game/save/folder_names.h"
#include "game/save/game_reset.h"
#include "game/save/save_ini.h"

namespace {

RValue ScrIniReset(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_reset, self, other, argc, args);
    frame.line(1);
    Reset_Run(frame, self);
    Global(gv_time_total) = 0;
    Global(gv_hardmode) = 0;
    Global(gv_player_died) = 0;
    frame.line(2);
    for (int32_t i = 80; i >= 1; --i) Global(gv_itemShow)[i] = 0;
    Global(gv_itemShow)[17] = 1;
    frame.line(3);
    for (int32_t i = 123; i >= 0; --i) {
        CValue row = save::Row(frame, gv_invdata, i);
        for (int32_t c = 4; c >= 1; --c) row[c] = 0;
        row[0] = 1;
        Global(gv_invdata)[i] = row;
    }
    frame.line(4);
    for (int32_t i = 82; i >= 0; --i) {
        CValue row;
        row[1] = 0;
        row[0] = 0;
        Global(gv_player_storage)[i] = row;
    }
    frame.line(5);
    Reset_FillDown(gv_stage_tutorial, 69, 0);
    Reset_FillDown(gv_upgrade, 8, 0);
    Global(gv_player_level) = 1;
    Global(gv_player_hp) = 20;
    for (const NameSlot* slot : {&gv_player_energy, &gv_player_reserve, &gv_player_skillpoints, &gv_player_hpbonus,
                                 &gv_player_skills, &gv_noob, &gv_hardcore, &gv_mapTargetId, &gv_mapTargetX,
                                 &gv_mapTargetY, &gv_tutoline})
        Global(*slot) = 0;
    Global(gv_firemode) = 0;
    frame.line(6);
    Reset_FillDown(gv_player_stats, 4, 4);
    Reset_FillDown(gv_quickbar, 8, 0);
    Global(gv_quickbar)[4] = 3;
    Reset_FillDown(gv_skill, 88, 0);
    Global(gv_stats_fps) = 60;
    Reset_FillDown(gv_iScanDone, 220, 0);
    Reset_FillDown(gv_iScanRewards, 4, 0);
    frame.line(9);
    // The start-up runs this reset too; the fog file of the slot it names is kept then.
    const bool startUp = self != nullptr && Builtin(self, b_object_index).get() == CValue(obj::o_init);
    if (!startUp) {
        CValue name = "save/iMapFog";
        name += frame.call(fn_string, Global(gv_saveslot).get());
        name += ".ini";
        frame.call(fn_file_delete, name);
    }
    Player_PadStateArrays();
    return frame.ret();
}

GameScript g_script("scr_ini_reset", &ScrIniReset);

}  // namespace
