// scr_ini_load(): reads the save slot (section "gen") of the open ini into the
// game state, each missing key taking its default, with the load's
// corrections (hit points, the fixed item, headset and skills, scan marks,
// the quick-bar heal count, the drone penalty of a reload inside a stage,
// the running clocks of a stage), then refreshes both check-value tables.
#include <initializer_list>
#include <span>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/player_state_arrays.h"
#include "game/save/folder_names.h"
#include "game/save/save_ini.h"
#include "game/save/slot_keys.h"

namespace {

using save::Key;
using save::ReadReal;

using slot_keys::kSection;

// One scalar save key: the ini key, the global that receives it, and the number used when the key
// is absent.
struct Plain {
    const char* key;
    const GameVariable* target;
    double fallback;
};

// Assigns in list order, one global per entry, so a single key can be passed as a one-entry list.
void ReadPlain(ScriptFrame& frame, std::initializer_list<Plain> keys) {
    for (const Plain& p : keys) Global(*p.target) = ReadReal(frame, kSection, p.key, p.fallback);
}

// list[i] = prefix + i for i = high down to low.
void ReadFamily(ScriptFrame& frame, const char* prefix, int32_t high, const GameVariable& list, double fallback,
                int32_t low = 0) {
    // With low 1, as for "iSho", element 0 is never assigned and keeps what it held.
    for (int32_t i = high; i >= low; --i) Global(list)[i] = ReadReal(frame, kSection, Key(prefix, i), fallback);
}

// The keys of a table group into their globals.
void ReadKeys(ScriptFrame& frame, std::span<const slot_keys::Key> keys) {
    // scr_ini_save walks the same tables, so an entry changed there alters reading and writing
    // together.
    for (const slot_keys::Key& k : keys) {
        // A negative family marks a single key; otherwise family is the highest index of a
        // numbered run that ends at low.
        if (k.family < 0) {
            Global(*k.global) = ReadReal(frame, kSection, k.key, k.fallback);
            continue;
        }
        for (int32_t i = k.family; i >= k.low; --i) {
            // Element 4 falls back to 3 instead of the table's default, the same count a new game
            // gets in scr_ini_reset.
            const bool heal = k.rule == slot_keys::Rule::QuickBarHeal && i == 4;
            CValue value = ReadReal(frame, kSection, Key(k.key, i), heal ? 3 : k.fallback);
            // A scan mark of -1, whether stored or taken from the fallback, is kept as 0.
            if (k.rule == slot_keys::Rule::ScanMark && value == CValue(-1)) value = 0;
            Global(*k.global)[i] = value;
        }
    }
}

// For example "wmp", stage 3, "y" and element 12 give wmp3y12.
std::string StageKey(const char* prefix, int32_t stage, const char* separator, int32_t element) {
    return Key(prefix, stage, separator) + std::to_string(element);
}

// Row s of a stage table, elements high..0 from prefix<s><separator><j>.
void ReadStageRow(ScriptFrame& frame, const GameVariable& table, int32_t s, const char* prefix, const char* separator,
                  int32_t high, bool mapDefaults = false) {
    // The row is filled locally and stored under s once the loop has set every element from high
    // to 0.
    CValue row = save::Row(frame, table, s);
    for (int32_t j = high; j >= 0; --j) {
        // Only worldMap asks for map defaults: a missing wmp5y1 or wmp5y2 gives -1, a missing
        // wmp5y3 gives 0.
        const double fallback = mapDefaults && (j == 1 || j == 2) ? -1 : 0;
        row[j] = ReadReal(frame, kSection, StageKey(prefix, s, separator, j), fallback);
    }
    Global(table)[s] = row;
}

// The keys of stage s into its five table rows.
void ReadStage(ScriptFrame& frame, int32_t s) {
    // The highest elements 12, 20, 20 and 4 match the columns scrStageChecksum hashes. Keep both
    // in step: a column read here but not hashed could change without scr_ini_save noticing that
    // the stage needs writing.
    ReadStageRow(frame, v_worldMap, s, "wmp", "y", 12, true);
    Global(gv_stage_visited)[s] = ReadReal(frame, kSection, Key("stvs", s), 0);
    ReadStageRow(frame, v_stage_drop, s, "stdr", "x", 20);
    ReadStageRow(frame, v_stage_unlock, s, "stun", "x", 20);
    ReadStageRow(frame, v_stage_uplink, s, "stup", "x", 4);
}

// A reload outside the slot room, not in casual mode, costs each drone a hit point.
void DronePenalty(ScriptFrame& frame) {
    static const char* const kLines[2] = {"(=) DRONE 0 DEFENDER REDUCED END: ", "(=) DRONE SENTINEL REDUCED END: "};
    for (int32_t d = 0; d <= 1; ++d) {
        // A drone entry of 0 or less means there is no drone to charge, and no message is logged.
        if (!(save::Entry(frame, v_player_drone, d) > CValue(0))) continue;
        // Hit points of 3 become 2; at 1 or less the drone itself is lost and both entries go to
        // 0.
        if (save::Entry(frame, v_drone_hp, d) > CValue(1)) {
            Global(gv_drone_hp)[d] -= 1;
        } else {
            Global(gv_player_drone)[d] = 0;
            Global(gv_drone_hp)[d] = 0;
        }
        // Built after the change, so the message shows the reduced values.
        CValue line = kLines[d];
        line += frame.call(fn_string, save::Entry(frame, v_player_drone, d));
        line += " HP: ";
        line += frame.call(fn_string, save::Entry(frame, v_drone_hp, d));
        frame.call(fn_scr_debug_message, line);
    }
}

RValue ScrIniLoad(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_ini_load, self, other, argc, args);
    // Taken once at the start. Inside a stage the total time, the homerun time and the per-mode
    // times keep their running values instead of returning to the saved ones.
    const bool outside = Global(gv_stage).get() == CValue(0);
    frame.line(1);
    ReadPlain(frame, {{"plin", &v_playIntro, 1}});
    if (outside) ReadPlain(frame, {{"tcs", &v_time_total, 0}});
    Global(gv_stage_name) = save::ReadString(frame, kSection, "stac", "");
    // The file holds a stage id, which is turned into a room here; scr_ini_save writes the id from
    // scr_stage_getid.
    Global(gv_stage_next) = frame.call(fn_scr_stage_getroom, ReadReal(frame, kSection, "stcr", 0));
    ReadPlain(frame, {{"cccimin", &v_minigame_score, 0}, {"ccciix1", &v_player_died, 0}});
    // These three are stored as encoded strings, written through save::Encode, so a plain ReadReal
    // would not match them.
    Global(gv_player_respawn) = save::ReadEncoded(frame, kSection, "iix2");
    Global(gv_spawnx) = save::ReadEncoded(frame, kSection, "iis1");
    Global(gv_spawny) = save::ReadEncoded(frame, kSection, "iis2");
    frame.line(2);
    ReadFamily(frame, "iSho", 80, v_itemShow, 0, 1);
    // Set after the family is read, so item 17 is shown whatever the file holds.
    Global(gv_itemShow)[17] = 1;
    for (int32_t i = 123; i >= 0; --i) {
        CValue row = save::Row(frame, v_invdata, i);
        // Column 1 is skipped because scr_ini_save does not write it either. A missing column 0
        // defaults to 1, the others to 0, as in a new game.
        for (int32_t c : {4, 3, 2, 0}) {
            const std::string key = Key("idat", i, std::string(1, 'x').append(std::to_string(c)).c_str());
            row[c] = ReadReal(frame, kSection, key, c == 0 ? 1 : 0);
        }
        Global(gv_invdata)[i] = row;
    }
    for (int32_t i = 82; i >= 0; --i) {
        CValue row = save::Row(frame, v_player_storage, i);
        // The two columns have separate prefixes: pstoo5 is column 1 of row 5, psto5 is column 0.
        row[1] = ReadReal(frame, kSection, Key("pstoo", i), 0);
        row[0] = ReadReal(frame, kSection, Key("psto", i), 0);
        Global(gv_player_storage)[i] = row;
    }
    frame.line(3);
    ReadPlain(frame, {{"ngp", &v_hardmode, 0}});
    ReadKeys(frame, slot_keys::Progress());
    ReadKeys(frame, slot_keys::Character());
    // Only an exact 0 is raised, so that a load does not start with no hit points.
    if (Global(gv_player_hp).get() == CValue(0)) Global(gv_player_hp) = 1;
    Global(gv_player_headset) = 1;
    Global(gv_boots)[1] = ReadReal(frame, kSection, "btss1", 0);
    Global(gv_boots)[0] = ReadReal(frame, kSection, "btss0", 0);
    ReadKeys(frame, slot_keys::Modes());
    Global(gv_player_drone)[1] = ReadReal(frame, kSection, "pon1", 0);
    Global(gv_player_drone)[0] = ReadReal(frame, kSection, "pon0", 0);
    Global(gv_drone_hp)[1] = ReadReal(frame, kSection, "poh1", 0);
    Global(gv_drone_hp)[0] = ReadReal(frame, kSection, "poh0", 0);
    frame.line(4);
    // Must follow the reads of player_drone and drone_hp, which would otherwise overwrite the
    // reduction. The penalty changes the globals, not the open ini.
    if (Builtin(self, b_room).get() != CValue(rm::rm_saveslot) && Global(gv_casual).get() == CValue(0))
        DronePenalty(frame);
    frame.line(5);
    ReadKeys(frame, slot_keys::Place());
    {
        const CValue stored = ReadReal(frame, kSection, "hmrt", 5940);
        if (outside) Global(gv_homerun_time) = stored;
        // With homerun off, a time of 0 restarts at 5940; with homerun on, a 0 is left as it is.
        if (Global(gv_homerun).get() == CValue(0) && Global(gv_homerun_time).get() == CValue(0))
            Global(gv_homerun_time) = 5940;
    }
    ReadPlain(frame, {{"fmod", &v_firemode, 0}});
    {
        // A damaged save's fire mode outside 0 to 3 starts in the scanner's.
        const CValue mode = Global(gv_firemode).get();
        // Tested by equality with whole numbers, so a fraction such as 1.5 is rejected along with
        // 7 or -1.
        bool valid = false;
        for (int32_t m = 0; m <= 3; ++m) valid = valid || mode == CValue(m);
        if (!valid) Global(gv_firemode) = 0;
    }
    frame.line(6);
    ReadKeys(frame, slot_keys::Records());
    // With a healMax of 3, a stored 5 becomes 3 and a negative count becomes 0.
    Global(gv_quickbar)[4] = frame.call(fn_clamp, save::Entry(frame, v_quickbar, 4), 0, Global(gv_healMax).get());
    // These four skills are owned after every load, overriding any stored value.
    for (int32_t i : {67, 45, 23, 1}) Global(gv_skill)[i] = 1;
    for (int32_t i = 17; i >= 0; --i) Global(gv_questClosed)[i] = 0;
    frame.line(7);
    // All stage rows must be in place before the check values below are computed from them.
    for (int32_t s = Global(gv_stageTotal).get().toInt(); s >= 0; --s) ReadStage(frame, s);
    // Both modes run over the same freshly loaded tables, so the Get and Set values agree for
    // stages 1 to stageTotal. A later scr_ini_save recomputes Get and writes the stages where it
    // differs from Set.
    frame.call(fn_scrStageChecksum, 0);
    frame.call(fn_scrStageChecksum, 1);
    // Records which slot the check values belong to. Saving into another slot then writes stages 1
    // to stageTotal in full, since an unchanged value says nothing about that slot's file.
    Global(gv_stageChecksumSlot) = Global(gv_saveslot).get();
    frame.line(8);
    if (outside) ReadFamily(frame, "tcsa", 2, v_time_mode, 0);
    // Overrides the value read from stvs0. Stage 0 is not hashed, so doing this after the
    // checksums leaves them valid.
    Global(gv_stage_visited)[0] = 1;
    // Runs last, as in scr_ini_reset, once the arrays hold their loaded values.
    Player_PadStateArrays();
    return frame.ret();
}

GameScript g_script("scr_ini_load", &ScrIniLoad);

}  // namespace
