// The save slot's key tables (see slot_keys.h).
#include "game/save/slot_keys.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"

namespace slot_keys {
namespace {

// Row order is file order. A row that names no family keeps -1 and stands for one key; a fourth
// value makes it a family counted down to entry 0. With 9, npc covers npc9 to npc0, ten keys for
// ten entries of its list.
const Key kProgress[] = {
    {"npg", &v_progress, 0},
    {"dhck", &v_player_hack, 0},
    {"npc", &v_player_relations, 0, 9},
    {"stut", &v_stage_tutorial, 0, 69},
    {"spup", &v_upgrade, 0, 8},
};

// The third value is what the global gets when its key is absent, so a file without these keys
// reads as level 1 with 20 hit points and 0 for the rest.
const Key kCharacter[] = {
    {"sple0", &v_player_level, 1},
    {"spjj", &v_player_hp, 20},
    {"sple1", &v_player_energy, 0},
    {"sple11", &v_player_reserve, 0},
    {"sple2", &v_player_skillpoints, 0},
    {"spli", &v_player_light, 0},
    {"cryo", &v_player_cryo, 0},
    {"sphb", &v_player_hpbonus, 0},
    {"tpot", &v_player_teleport, 0, 8},
    {"spsk", &v_player_skills, 0},
    {"yekp", &v_player_key, 0},
    {"patt", &v_player_karma, 0},
    {"spjs", &v_jetpack, 0},
};

const Key kModes[] = {
    {"btssx", &v_casual, 0},
    {"bnsnx", &v_noob, 0},
    {"bhshx", &v_hardcore, 0},
};

// The rooms and the map target have fallbacks other than 0, since -1 or a room index must stand in
// when the key is absent.
const Key kPlace[] = {
    {"saca", &v_stage_active, rm::rm_stage_start},
    {"sacb", &v_stage_prev, rm::rm_stage_start},
    {"sp9x", &v_spawnx, 0},
    {"sp9y", &v_spawny, 0},
    {"sp9z", &v_spawnz, rm::rm_saveslot},
    {"mTargetId", &v_mapTargetId, -1},
    {"mTargetX", &v_mapTargetX, 0},
    {"mTargetY", &v_mapTargetY, 0},
    {"ttli", &v_tutoline, 0},
    {"screenshot", &v_screenshot, 0},
    {"hmrn", &v_homerun, 0},
};

// In spst the first 4 is the default and the second the highest entry, so spst4 to spst0 each fall
// back to 4. The scan family runs from snacs220 to snacs0, 221 keys.
const Key kRecords[] = {
    {"spst", &v_player_stats, 4, 4},
    {"spqb", &v_quickbar, 0, 8, 0, Rule::QuickBarHeal},
    {"spik", &v_skill, 0, 88},
    {"spso", &v_souls, 0, 3},
    {"stt_fps", &v_stats_fps, 0},
    {"csks", &v_stage_boss, 0, 24},
    {"snacs", &v_iScanDone, 0, 220, 0, Rule::ScanMark},
    {"snacr", &v_iScanRewards, 0, 4},
    {"queso", &v_iQuest, 0, 20},
    {"arli", &v_arena, 0},
};

}  // namespace

std::span<const Key> Progress() { return kProgress; }
std::span<const Key> Character() { return kCharacter; }
std::span<const Key> Modes() { return kModes; }
std::span<const Key> Place() { return kPlace; }
std::span<const Key> Records() { return kRecords; }

}  // namespace slot_keys
