// The NPC identity tables, one row per talking character, keyed by object index.
#include "game/story/npc_identity_table.h"

#include "engine/code/script_value.h"
#include "game/asset_ids.h"

namespace {

// Answers who a character is by scanning a constant table from top to bottom and falling back to
// one default row. Both live in static storage, so the returned reference stays valid for the
// whole run and callers can read it without copying.
const NpcIdentity kRows[] = {
    {obj::o_player_drone, spr::portrait_duv_drone, 0, "DRONE#CONTROLLED#BY DUV", 0},
    {obj::o_enemy_rotaboss, spr::portrait_rota, 2, "MECHANIC#GUARDIAN", 0},
    {obj::o_stage_npc2, spr::portrait_suspicious_clone, 4, "CLONE MK-V#SUSPICIOUS", 0},
    {obj::objNpcDrone, spr::drone_portrait, 5, "DRONE MK-V#PROTOTYPE", 0},
    {obj::objNpcSpeck, spr::drone_portrait, 5, "DRONE MK-I#DAMAGED", 0},
    {obj::objNpcDude, spr::drone_portrait, 5, "DRONE MK-III#MALFUNCTIONING", 0},
    {obj::companion_ex,  // the clone character of speaker 7
     spr::portrait_clone, 7, "CLONE MK-IV#DAMAGED", 0},
    {obj::o_stage_npcAlien, spr::portrait_organic_lifeform, 9, "ORGANIC#LIFEFORM", 0},
    {obj::objNpcDev, spr::portrait_dev, 10, "ANOMALY#UNKNOWN", 16},
    {obj::objNpcTron, spr::portrait_tower_guardian, 11, "TOWER#GUARDIAN", 0},
    {obj::o_stage_npc, spr::portrait_pray, 12, "DRONE MK-II#MALFUNCTION", 0},
    {obj::objNpcShiz, spr::portrait_scar, 13, "SERVANT#SUSPICIOUS", 13},
    {obj::objNpcTaro, spr::portrait_byronian, 14, "BYRONIAN#FEMALE", 0},
    {obj::objNpcWicca, spr::portrait_amm, 15, "HOLOGRAM#AMM", 0},
    {obj::objNpcMax, spr::portrait_max, 16, "M4X AI#PROTOTYPE", 14},
    {obj::objNpcNeuro, spr::portrait_neuro, 17, "NEURO#ORGANIC", 0},
    {obj::objNpcTrip, spr::drone_portrait, 18, "TR1P#ANOMALY", 0},
};

// Kept outside kRows, so the scan never compares against its -1; it is reached only as the
// fallback.
const NpcIdentity kOther = {-1, spr::portrait_faceless, 0, "", 0};

}  // namespace

const NpcIdentity& NpcIdentity_Find(const CValue& object) {
    // The first match wins, so a second row for the same object would never be returned.
    // companion_ex, for instance, fails six comparisons and matches the seventh.
    for (const NpcIdentity& row : kRows)
        if (object == CValue(row.object)) return row;
    return kOther;
}
