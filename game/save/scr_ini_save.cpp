// scr_ini_save(): writes the save slot (section "gen") into the open ini: the
// run, the character, the inventory and storage, the world progress and the
// stage tables of every stage whose check value changed since the slot was
// last loaded or saved (every stage on the buffer path, and when the open
// file holds no slot yet), then the play times and the summary counters.
#include <initializer_list>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/save_ini.h"
#include "game/script_names.h"

namespace {

using save::Entry;
using save::Key;
using save::WriteReal;

GameVariable v_playIntro("playIntro");
GameVariable v_time_total("time_total");
GameVariable v_stage("stage");
GameVariable v_hardmode("hardmode");
GameVariable v_minigame_score("minigame_score");
GameVariable v_player_died("player_died");
GameVariable v_player_respawn("player_respawn");
GameVariable v_spawnx("spawnx");
GameVariable v_spawny("spawny");
GameVariable v_itemShow("itemShow");
GameVariable v_invdata("invdata");
GameVariable v_player_storage("player_storage");
GameVariable v_progress("progress");
GameVariable v_player_hack("player_hack");
GameVariable v_player_relations("player_relations");
GameVariable v_stage_tutorial("stage_tutorial");
GameVariable v_upgrade("upgrade");
GameVariable v_player_level("player_level");
GameVariable v_player_hp("player_hp");
GameVariable v_player_energy("player_energy");
GameVariable v_player_reserve("player_reserve");
GameVariable v_player_skillpoints("player_skillpoints");
GameVariable v_player_light("player_light");
GameVariable v_player_cryo("player_cryo");
GameVariable v_player_hpbonus("player_hpbonus");
GameVariable v_player_teleport("player_teleport");
GameVariable v_player_skills("player_skills");
GameVariable v_player_key("player_key");
GameVariable v_player_karma("player_karma");
GameVariable v_jetpack("jetpack");
GameVariable v_boots("boots");
GameVariable v_casual("casual");
GameVariable v_noob("noob");
GameVariable v_hardcore("hardcore");
GameVariable v_player_drone("player_drone");
GameVariable v_drone_hp("drone_hp");
GameVariable v_stage_active("stage_active");
GameVariable v_stage_prev("stage_prev");
GameVariable v_spawnz("spawnz");
GameVariable v_mapTargetId("mapTargetId");
GameVariable v_mapTargetX("mapTargetX");
GameVariable v_mapTargetY("mapTargetY");
GameVariable v_tutoline("tutoline");
GameVariable v_screenshot("screenshot");
GameVariable v_homerun("homerun");
GameVariable v_homerun_time("homerun_time");
GameVariable v_firemode("firemode");
GameVariable v_player_stats("player_stats");
GameVariable v_quickbar("quickbar");
GameVariable v_skill("skill");
GameVariable v_souls("souls");
GameVariable v_stats_fps("stats_fps");
GameVariable v_stage_boss("stage_boss");
GameVariable v_iScanDone("iScanDone");
GameVariable v_iScanRewards("iScanRewards");
GameVariable v_iQuest("iQuest");
GameVariable v_arena("arena");
GameVariable v_stageTotal("stageTotal");
GameVariable v_stageChecksumGet("stageChecksumGet");
GameVariable v_stageChecksumSet("stageChecksumSet");
GameVariable v_useBuffer("useBuffer");
GameVariable v_time_mode("time_mode");
GameVariable v_saveslot("saveslot");
GameVariable v_stageChecksumSlot("stageChecksumSlot");

constexpr char kSection[] = "gen";

struct Plain {
    const char* key;
    const GameVariable* value;
};

void WritePlain(ScriptFrame& frame, std::initializer_list<Plain> keys) {
    for (const Plain& p : keys) WriteReal(frame, kSection, p.key, save::Entry0(frame, *p.value));
}

// prefix + i for i = high down to low: list[i].
void WriteFamily(ScriptFrame& frame, const char* prefix, int32_t high, const GameVariable& list, int32_t low = 0) {
    const CValue values = save::Read(frame, list);
    for (int32_t i = high; i >= low; --i)
        WriteReal(frame, kSection, Key(prefix, i), values.isArray() && i < values.length() ? values[i] : CValue(0));
}

// Whether the check values were taken from the current slot (its last load or save).
bool ChecksumsOfThisSlot(ScriptFrame& frame) {
    return frame.call(fn_variable_global_exists, "stageChecksumSlot").truth() &&
           Global(v_stageChecksumSlot).get() == Global(v_saveslot).get();
}

// A counter's answer as a number (0 when a counter answers nothing).
CValue Count(const CValue& answer) { return answer.isUndefined() ? CValue(0) : answer; }

// The stage keys of every stage whose check value changed, or of all: on the
// buffer path, into a file that holds no slot yet, and into a slot other than
// the one the check values came from.
void WriteStages(ScriptFrame& frame, bool heldSlot) {
    frame.call(fn_scrStageChecksum, 0);
    const bool all = Global(v_useBuffer).get() > CValue(0) || !heldSlot || !ChecksumsOfThisSlot(frame);
    for (int32_t s = Global(v_stageTotal).get().toInt(); s >= 0; --s) {
        const CValue now = Entry(frame, v_stageChecksumGet, s);
        const bool changed = Entry(frame, v_stageChecksumSet, s) != now;
        const bool forced = all && (s > 0 || Global(v_useBuffer).get() > CValue(0));
        if (changed || forced) {
            frame.call(fn_scr_ini_save_stage, s);
            Global(v_stageChecksumSet)[s] = now;
        }
    }
    Global(v_stageChecksumSlot) = Global(v_saveslot).get();
}

RValue* ScrIniSave(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_ini_save", self, other, result, argc, argv);
    const CValue room = Builtin(self, b_room).get();
    const bool slotRoom = room == CValue(rm::rm_saveslot);
    // Whether the open file already held a slot (asked before this save writes "plin").
    const bool heldSlot = frame.call(fn_ini_key_exists, kSection, "plin").truth();
    frame.line(1);
    WritePlain(frame, {{"plin", &v_playIntro}, {"tcs", &v_time_total}});
    frame.line(2);
    const CValue name = frame.call(fn_scr_stage_get_name, room);
    CValue stageId = frame.call(fn_scr_stage_getid);
    if (slotRoom) stageId = 0;
    WriteReal(frame, kSection, "base", slotRoom ? 0 : 1);
    if (Global(v_stage).get() > CValue(0)) save::WriteString(frame, kSection, "stac", name);
    WriteReal(frame, kSection, "stcr", stageId);
    frame.line(3);
    save::WriteString(frame, kSection, "imod", save::Encode(frame, Global(v_hardmode).get()));
    WritePlain(frame, {{"cccimin", &v_minigame_score}, {"ccciix1", &v_player_died}});
    save::WriteString(frame, kSection, "iix2", save::Encode(frame, Global(v_player_respawn).get()));
    save::WriteString(frame, kSection, "iis1", save::Encode(frame, Global(v_spawnx).get()));
    save::WriteString(frame, kSection, "iis2", save::Encode(frame, Global(v_spawny).get()));
    frame.line(4);
    WriteFamily(frame, "iSho", 80, v_itemShow, 1);
    for (int32_t i = 123; i >= 0; --i) {
        for (int32_t c : {4, 3, 2, 0})
            WriteReal(frame, kSection, Key("idat", i, std::string(1, 'x').append(std::to_string(c)).c_str()), save::Cell(frame, v_invdata, i, c));
    }
    for (int32_t i = 82; i >= 0; --i) {
        WriteReal(frame, kSection, Key("pstoo", i), save::Cell(frame, v_player_storage, i, 1));
        WriteReal(frame, kSection, Key("psto", i), save::Cell(frame, v_player_storage, i, 0));
    }
    frame.line(5);
    WriteReal(frame, kSection, "ngp", Global(v_hardmode).get());
    Global(v_progress) = frame.call(fn_scr_get_progress);
    WritePlain(frame, {{"npg", &v_progress}, {"dhck", &v_player_hack}});
    WriteFamily(frame, "npc", 9, v_player_relations);
    WriteFamily(frame, "stut", 69, v_stage_tutorial);
    WriteFamily(frame, "spup", 8, v_upgrade);
    frame.line(6);
    WritePlain(frame, {{"sple0", &v_player_level},
                       {"spjj", &v_player_hp},
                       {"sple1", &v_player_energy},
                       {"sple11", &v_player_reserve},
                       {"sple2", &v_player_skillpoints},
                       {"spli", &v_player_light},
                       {"cryo", &v_player_cryo},
                       {"sphb", &v_player_hpbonus}});
    WriteFamily(frame, "tpot", 8, v_player_teleport);
    WritePlain(frame, {{"spsk", &v_player_skills}, {"yekp", &v_player_key}, {"patt", &v_player_karma}, {"spjs", &v_jetpack}});
    WriteReal(frame, kSection, "btss1", Entry(frame, v_boots, 1));
    WriteReal(frame, kSection, "btss0", Entry(frame, v_boots, 0));
    WritePlain(frame, {{"btssx", &v_casual}, {"bnsnx", &v_noob}, {"bhshx", &v_hardcore}});
    WriteReal(frame, kSection, "pon1", Entry(frame, v_player_drone, 1));
    WriteReal(frame, kSection, "pon0", Entry(frame, v_player_drone, 0));
    WriteReal(frame, kSection, "poh1", Entry(frame, v_drone_hp, 1));
    WriteReal(frame, kSection, "poh0", Entry(frame, v_drone_hp, 0));
    frame.line(7);
    WritePlain(frame, {{"saca", &v_stage_active},
                       {"sacb", &v_stage_prev},
                       {"sp9x", &v_spawnx},
                       {"sp9y", &v_spawny},
                       {"sp9z", &v_spawnz},
                       {"mTargetId", &v_mapTargetId},
                       {"mTargetX", &v_mapTargetX},
                       {"mTargetY", &v_mapTargetY},
                       {"ttli", &v_tutoline},
                       {"screenshot", &v_screenshot},
                       {"hmrn", &v_homerun},
                       {"hmrt", &v_homerun_time},
                       {"fmod", &v_firemode}});
    frame.line(8);
    WriteFamily(frame, "spst", 4, v_player_stats);
    WriteFamily(frame, "spqb", 8, v_quickbar);
    WriteFamily(frame, "spik", 88, v_skill);
    WriteFamily(frame, "spso", 3, v_souls);
    WritePlain(frame, {{"stt_fps", &v_stats_fps}});
    WriteFamily(frame, "csks", 24, v_stage_boss);
    WriteFamily(frame, "snacs", 220, v_iScanDone);
    WriteFamily(frame, "snacr", 4, v_iScanRewards);
    WriteFamily(frame, "queso", 20, v_iQuest);
    WritePlain(frame, {{"arli", &v_arena}});
    frame.line(9);
    WriteStages(frame, heldSlot);
    frame.line(10);
    WriteFamily(frame, "tcsa", 2, v_time_mode);
    WriteReal(frame, kSection, "nSta1", Count(frame.call(fn_scrGetHarvestersTotal)));
    WriteReal(frame, kSection, "nSta2", Count(frame.call(fn_scrGetKodama, 0)));
    WriteReal(frame, kSection, "nSta3", Count(frame.call(fn_scrBossGetTotal, 0)));
    CValue teleporters = Entry(frame, v_player_teleport, 1);
    for (int32_t i = 2; i <= 6; ++i) teleporters += Entry(frame, v_player_teleport, i);
    WriteReal(frame, kSection, "nSta4", teleporters);
    return frame.ret();
}

GameScript g_script("scr_ini_save", &ScrIniSave);

}  // namespace
