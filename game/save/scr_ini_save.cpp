// scr_ini_save(): writes the save slot (section "gen") into the open ini: the
// run, the character, the inventory and storage, the world progress and the
// stage tables of every stage whose check value changed since the slot was
// last loaded or saved (every stage on the buffer path, and when the open
// file holds no slot yet), then the play times and the summary counters.
#include <initializer_list>
#include <span>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"
#include "game/save/save_ini.h"
#include "game/save/slot_keys.h"

namespace {

using save::Entry;
using save::Key;
using save::WriteReal;

using slot_keys::kSection;

struct Plain {
    const char* key;
    const GameVariable* value;
};

void WritePlain(ScriptFrame& frame, std::initializer_list<Plain> keys) {
    for (const Plain& p : keys) WriteReal(frame, kSection, p.key, save::Entry0(frame, *p.value));
}

// prefix + i for i = high down to low: list[i].
void WriteFamily(ScriptFrame& frame, const char* prefix, int32_t high, const NameSlot& list, int32_t low = 0) {
    const CValue values = save::Read(frame, list);
    for (int32_t i = high; i >= low; --i)
        WriteReal(frame, kSection, Key(prefix, i), values.isArray() && i < values.length() ? values[i] : CValue(0));
}

void WriteKeys(ScriptFrame& frame, std::span<const slot_keys::Key> keys) {
    for (const slot_keys::Key& k : keys) {
        if (k.family < 0)
            WriteReal(frame, kSection, k.key, save::Entry0(frame, *k.global));
        else
            WriteFamily(frame, k.key, k.family, *k.global, k.low);
    }
}

// Whether the check values were taken from the current slot (its last load or save).
bool ChecksumsOfThisSlot(ScriptFrame& frame) {
    return frame.call(fn_variable_global_exists, "stageChecksumSlot").truth() &&
           Global(gv_stageChecksumSlot).get() == Global(gv_saveslot).get();
}

// A counter's answer as a number (0 when a counter answers nothing).
CValue Count(const CValue& answer) { return answer.isUndefined() ? CValue(0) : answer; }

// The stage keys of every stage whose check value changed, or of all: on the
// buffer path, into a file that holds no slot yet, and into a slot other than
// the one the check values came from.
void WriteStages(ScriptFrame& frame, bool heldSlot) {
    frame.call(fn_scrStageChecksum, 0);
    const bool all = Global(gv_useBuffer).get() > CValue(0) || !heldSlot || !ChecksumsOfThisSlot(frame);
    for (int32_t s = Global(gv_stageTotal).get().toInt(); s >= 0; --s) {
        const CValue now = Entry(frame, v_stageChecksumGet, s);
        const bool changed = Entry(frame, v_stageChecksumSet, s) != now;
        const bool forced = all && (s > 0 || Global(gv_useBuffer).get() > CValue(0));
        if (changed || forced) {
            frame.call(fn_scr_ini_save_stage, s);
            Global(gv_stageChecksumSet)[s] = now;
        }
    }
    Global(gv_stageChecksumSlot) = Global(gv_saveslot).get();
}

RValue ScrIniSave(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_save, self, other, argc, args);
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
    if (Global(gv_stage).get() > CValue(0)) save::WriteString(frame, kSection, "stac", name);
    WriteReal(frame, kSection, "stcr", stageId);
    frame.line(3);
    save::WriteString(frame, kSection, "imod", save::Encode(frame, Global(gv_hardmode).get()));
    WritePlain(frame, {{"cccimin", &v_minigame_score}, {"ccciix1", &v_player_died}});
    save::WriteString(frame, kSection, "iix2", save::Encode(frame, Global(gv_player_respawn).get()));
    save::WriteString(frame, kSection, "iis1", save::Encode(frame, Global(gv_spawnx).get()));
    save::WriteString(frame, kSection, "iis2", save::Encode(frame, Global(gv_spawny).get()));
    frame.line(4);
    WriteFamily(frame, "iSho", 80, v_itemShow, 1);
    for (int32_t i = 123; i >= 0; --i) {
        const CValue item = save::Row(frame, v_invdata, i);
        for (int32_t c : {4, 3, 2, 0})
            WriteReal(frame, kSection, Key("idat", i, std::string(1, 'x').append(std::to_string(c)).c_str()), save::Column(item, c));
    }
    for (int32_t i = 82; i >= 0; --i) {
        const CValue stored = save::Row(frame, v_player_storage, i);
        WriteReal(frame, kSection, Key("pstoo", i), save::Column(stored, 1));
        WriteReal(frame, kSection, Key("psto", i), save::Column(stored, 0));
    }
    frame.line(5);
    WriteReal(frame, kSection, "ngp", Global(gv_hardmode).get());
    Global(gv_progress) = frame.call(fn_scr_get_progress);
    WriteKeys(frame, slot_keys::Progress());
    frame.line(6);
    WriteKeys(frame, slot_keys::Character());
    WriteReal(frame, kSection, "btss1", Entry(frame, v_boots, 1));
    WriteReal(frame, kSection, "btss0", Entry(frame, v_boots, 0));
    WriteKeys(frame, slot_keys::Modes());
    WriteReal(frame, kSection, "pon1", Entry(frame, v_player_drone, 1));
    WriteReal(frame, kSection, "pon0", Entry(frame, v_player_drone, 0));
    WriteReal(frame, kSection, "poh1", Entry(frame, v_drone_hp, 1));
    WriteReal(frame, kSection, "poh0", Entry(frame, v_drone_hp, 0));
    frame.line(7);
    WriteKeys(frame, slot_keys::Place());
    WritePlain(frame, {{"hmrt", &v_homerun_time}, {"fmod", &v_firemode}});
    frame.line(8);
    WriteKeys(frame, slot_keys::Records());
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
