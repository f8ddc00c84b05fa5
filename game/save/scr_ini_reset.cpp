// scr_ini_reset(): the state of a new game in the current slot: the run, the
// character, the inventory, the world progress and the new-game-plus level
// back to their start, the caller's fog grid covered and the slot's fog file
// deleted (not at start-up, where the slot's explored maps must survive).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/global_names.h"
#include "game/player/player_state_arrays.h"
#include "game/save/game_reset.h"
#include "game/save/save_ini.h"

namespace {

GameVariable v_invdata("invdata");
GameVariable v_player_relations("player_relations");
GameVariable v_stage_tutorial("stage_tutorial");
GameVariable v_upgrade("upgrade");
GameVariable v_player_energy("player_energy");
GameVariable v_player_reserve("player_reserve");
GameVariable v_player_skillpoints("player_skillpoints");
GameVariable v_player_light("player_light");
GameVariable v_player_cryo("player_cryo");
GameVariable v_player_hpbonus("player_hpbonus");
GameVariable v_player_skills("player_skills");
GameVariable v_player_key("player_key");
GameVariable v_player_karma("player_karma");
GameVariable v_jetpack("jetpack");
GameVariable v_player_teleport("player_teleport");
GameVariable v_player_drone("player_drone");
GameVariable v_drone_hp("drone_hp");
GameVariable v_casual("casual");
GameVariable v_noob("noob");
GameVariable v_hardcore("hardcore");
GameVariable v_mapTargetId("mapTargetId");
GameVariable v_mapTargetX("mapTargetX");
GameVariable v_mapTargetY("mapTargetY");
GameVariable v_tutoline("tutoline");
GameVariable v_homerun("homerun");
GameVariable v_player_stats("player_stats");
GameVariable v_quickbar("quickbar");
GameVariable v_skill("skill");
GameVariable v_souls("souls");
GameVariable v_ending("ending");
GameVariable v_stage_boss("stage_boss");
GameVariable v_iScanDone("iScanDone");
GameVariable v_iScanRewards("iScanRewards");
GameVariable v_iQuest("iQuest");
GameVariable v_questClosed("questClosed");

void FillDown(const GameVariable& list, int32_t high, const CValue& value) {
    for (int32_t i = high; i >= 0; --i) Global(list)[i] = value;
}

RValue* ScrIniReset(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ini_reset", self, other, result, argc, argv);
    frame.line(1);
    Global(gv_playIntro) = 1;
    Global(gv_time_total) = 0;
    Global(gv_stage_name) = "";
    Global(gv_stage_next) = rm::rm_saveslot;
    Global(gv_hardmode) = 0;
    Global(gv_minigame_score) = 0;
    Global(gv_player_died) = 0;
    Global(gv_player_respawn) = 0;
    frame.line(2);
    for (int32_t i = 80; i >= 1; --i) Global(gv_itemShow)[i] = 0;
    Global(gv_itemShow)[17] = 1;
    frame.line(3);
    for (int32_t i = 123; i >= 0; --i) {
        CValue row = save::Row(frame, v_invdata, i);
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
    Global(gv_progress) = 0;
    Global(gv_player_hack) = 0;
    FillDown(v_player_relations, 9, 0);
    FillDown(v_stage_tutorial, 69, 0);
    FillDown(v_upgrade, 8, 0);
    Global(gv_player_level) = 1;
    Global(gv_player_hp) = 20;
    for (const GameVariable* slot : {&v_player_energy, &v_player_reserve, &v_player_skillpoints, &v_player_light,
                                     &v_player_cryo, &v_player_hpbonus, &v_player_skills, &v_player_key,
                                     &v_player_karma, &v_jetpack})
        Global(*slot) = 0;
    FillDown(v_player_teleport, 8, 0);
    FillDown(v_player_drone, 1, 0);
    FillDown(v_drone_hp, 1, 0);
    Global(gv_stage_active) = rm::rm_stage_start;
    Global(gv_stage_prev) = rm::rm_stage_start;
    Global(gv_spawnx) = 0;
    Global(gv_spawny) = 0;
    Global(gv_spawnz) = rm::rm_saveslot;
    for (const GameVariable* slot : {&v_casual, &v_noob, &v_hardcore, &v_mapTargetId, &v_mapTargetX, &v_mapTargetY,
                                     &v_tutoline, &v_homerun})
        Global(*slot) = 0;
    Global(gv_homerun_time) = 5940;
    Global(gv_firemode) = 0;
    frame.line(6);
    FillDown(v_player_stats, 4, 4);
    FillDown(v_quickbar, 8, 0);
    Global(gv_quickbar)[4] = 3;
    FillDown(v_skill, 88, 0);
    FillDown(v_souls, 3, 0);
    Global(gv_stats_fps) = 60;
    FillDown(v_ending, 3, 0);
    FillDown(v_stage_boss, 24, 0);
    FillDown(v_iScanDone, 220, 0);
    FillDown(v_iScanRewards, 4, 0);
    FillDown(v_iQuest, 20, 0);
    FillDown(v_questClosed, 17, 0);
    Global(gv_arena) = 0;
    frame.line(7);
    Reset_StageTables(frame);
    frame.line(8);
    Reset_FogGrid(frame, self);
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
