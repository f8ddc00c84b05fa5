// The NPC identity tables, one row per talking character, keyed by object index.
#include "game/story/npc_identity_table.h"

#include "engine/code/script_value.h"
#include "game/asset_ids.h"

namespace {

const NpcIdentity kRows[] = {
    {obj::o_player_drone, spr::spr_1026, 0, "DRONE#CONTROLLED#BY DUV", 0},
    {obj::o_enemy_rotaboss, spr::spr_1035, 2, "MECHANIC#GUARDIAN", 0},
    {obj::o_stage_npc2, spr::spr_1037, 4, "CLONE MK-V#SUSPICIOUS", 0},
    {obj::objNpcDrone, spr::drone_portrait, 5, "DRONE MK-V#PROTOTYPE", 0},
    {obj::objNpcSpeck, spr::drone_portrait, 5, "DRONE MK-I#DAMAGED", 0},
    {obj::objNpcDude, spr::drone_portrait, 5, "DRONE MK-III#MALFUNCTIONING", 0},
    {obj::companion_ex,  // the clone character of speaker 7
     spr::spr_1033, 7, "CLONE MK-IV#DAMAGED", 0},
    {obj::o_stage_npcAlien, spr::spr_1419, 9, "ORGANIC#LIFEFORM", 0},
    {obj::objNpcDev, spr::spr_1381, 10, "ANOMALY#UNKNOWN", 16},
    {obj::objNpcTron, spr::spr_1207, 11, "TOWER#GUARDIAN", 0},
    {obj::o_stage_npc, spr::spr_1027, 12, "DRONE MK-II#MALFUNCTION", 0},
    {obj::objNpcShiz, spr::spr_1359, 13, "SERVANT#SUSPICIOUS", 13},
    {obj::objNpcTaro, spr::spr_1127, 14, "BYRONIAN#FEMALE", 0},
    {obj::objNpcWicca, spr::spr_829, 15, "HOLOGRAM#AMM", 0},
    {obj::objNpcMax, spr::spr_1215, 16, "M4X AI#PROTOTYPE", 14},
    {obj::objNpcNeuro, spr::spr_1032, 17, "NEURO#ORGANIC", 0},
    {obj::objNpcTrip, spr::drone_portrait, 18, "TR1P#ANOMALY", 0},
};

const NpcIdentity kOther = {-1, spr::spr_1029, 0, "", 0};

}  // namespace

const NpcIdentity& NpcIdentity_Find(const CValue& object) {
    for (const NpcIdentity& row : kRows)
        if (object == CValue(row.object)) return row;
    return kOther;
}
