// The rows of the scannable object table, grouped by encyclopedia category:
// environment 0-40, interactive 41-90, enemies 91-180, characters 181-200,
// obstacles 201-221. Rows whose object the game data does not hold are empty.
#include "game/editor/scan_table.h"

#include <algorithm>
#include <array>

#include "game/asset_ids.h"

namespace scan_table {
namespace {

// Holds the scan rows in one constant array whose index is the scan id, and answers lookups in
// both directions. At goes from id to row by plain indexing, with this empty row standing in for
// ids out of range. LastRowOf goes from object to id through a sorted copy that it builds on its
// first call. Objects that have a name but no scan id sit in a separate list, handed out by
// ExtraNames. All of it is read-only, so the references and pointers given out stay valid for the
// whole run.
constexpr Row kEmpty{kNoObject, nullptr};

// A row's position is its scan id, and layout files store these ids, so inserting or removing a
// row would make saved slots build other objects. Fill a gap with kEmpty in place. The array has a
// fixed size: an extra row fails to compile, but a missing one leaves a zeroed row at the end,
// which reads as object 0 and not as kNoObject. A null name marks an object without a code name
// (row 30), so test it before use. Names are not unique: rows 109 and 147 are both "PR1M3" with
// different objects.
const Row kRowsTable[kRows] = {
    // Environment.
    kEmpty,                                  // 0
    {obj::o_block_container, "Container"},   // 1
    {obj::o_blockmetal16, "Metal Frame"},    // 2
    {obj::o_blocktech16, "Tech Frame"},      // 3
    {obj::o_block_1616, nullptr},            // 4
    {obj::o_blockgrid16, "Grid Frame"},      // 5
    {obj::o_block_chaspa, "Charger Frame"},  // 6
    {obj::o_block_charge, "Charge Frame"},   // 7
    {obj::o_blockcastle16, "Castle Frame"},  // 8
    {obj::o_blockstone16, "Stone Frame"},    // 9
    {obj::o_blocksnow16, "Snow Frame"},      // 10
    {obj::o_blockice16, "Ice Frame"},        // 11
    {obj::o_blockglas16, "Glass Frame"},     // 12
    {obj::o_blocksand16, "Sand Frame"},      // 13
    {obj::o_blockpurple16, "Alien Frame"},   // 14
    {obj::o_blockvred16, "VR Firewall"},     // 15
    {obj::o_blockvr16, "VR Frame"},          // 16
    {obj::o_blockmetal64, "Metal Block"},    // 17
    {obj::o_block_1616_switch, "Charged Pad"},  // 18
    {obj::o_block_16explo, "Explosive"},        // 19
    {obj::o_block_fall, "Timed Frame"},         // 20
    {obj::o_block_woodexplo, "Explosive II"},   // 21
    {obj::o_block_woodbox, "Wood Frame"},       // 22
    {obj::o_stage_ladder, "Ladder"},            // 23
    {obj::objStageWind, "Wind"},                // 24
    {obj::objStageEye, "Observer"},             // 25
    {obj::o_stage_cryo3248, "Cryo Tank"},       // 26
    {obj::o_deko_cabin, "Cryo Tank S"},         // 27
    {obj::o_block_round16, "Charged Frame"},    // 28
    {obj::o_stage_alarm, "Alert"},              // 29
    {obj::o_stage_laterne, nullptr},            // 30
    {obj::o_stage_display, "Display"},          // 31
    {obj::o_deko_candle, "VR RUG"},             // 32
    kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,  // 33-40
    // Interactive objects.
    {obj::o_stage_door_open, nullptr},          // 41
    {obj::o_stage_edoor_open, "E-DOOR OPEN"},   // 42
    {obj::o_stage_jetpack, "JETPACK"},          // 43
    {obj::o_stage_jump, "CATAPULT"},            // 44
    {obj::o_stage_jump64, "CATAPULT II"},       // 45
    {obj::o_stage_jumpmove, "CATAPULT III"},    // 46
    {obj::o_stage_droneheal, "D0C-M0D"},        // 47
    {obj::o_stage_mdoor_open, "M-DOOR OPEN"},   // 48
    {obj::o_stage_office, "WORKSTATION"},       // 49
    {obj::objStageTurbineFly, "AIRTURBINE"},    // 50
    kEmpty,                                     // 51 "B3LM0NT": no object in the game data
    {obj::objOrb, "0RB"},                       // 52
    {obj::objStageTurbine, "TURBINE"},          // 53
    {obj::objStageQuests, "QUEST TERMINAL"},    // 54
    {obj::objStageEdoorInsert, "GATELOCK"},     // 55
    {obj::objStageCount, "BACKUP LINK"},        // 56
    {obj::o_stage_locker, "LOCKER"},            // 57
    {obj::o_stage_loot, "CHEST"},               // 58
    {obj::o_stage_loot_bad, "BLUEPRINT"},       // 59
    {obj::o_stage_mdoor, "M-DOOR"},             // 60
    {obj::o_stage_terminal, "TERMINAL"},        // 61
    {obj::o_stage_puzzle, "PUZZLE"},            // 62
    {obj::o_stage_store, "SHOP"},               // 63
    {obj::o_stage_sell, "STORAGE"},             // 64
    {obj::o_stage_telemin, "LOCALPORT"},        // 65
    {obj::o_stage_teleporter, "TELEPORTER"},    // 66
    {obj::o_stage_vr, "VR KIT"},                // 67
    {obj::o_stage_vrexit, nullptr},             // 68
    {obj::o_stage_hebel, "LEVER"},              // 69
    {obj::o_stage_bubbles, "OXY STATION"},      // 70
    {obj::objStageDash, "DASHPORT"},            // 71
    {obj::o_stage_exit, "EXIT"},                // 72
    {obj::o_stage_terminal_red, "CTP OFFLINE"}, // 73
    {obj::o_stage_trader, "TRADE-O-MAT"},       // 74
    {obj::objBlockBridge, "BRIDGE"},            // 75
    {obj::objStageTerminalOff, "TERMINAL 0FF"},              // 76
    {obj::objStageTerminal, "TERMINAL 0N"},     // 77
    {obj::o_stage_door, "GATE"},                // 78
    {obj::gate_key, "GATE KEY"},      // 79
    {obj::o_item, "ITEMS"},                     // 80
    {obj::o_stage_button, "BUTTON"},            // 81
    {obj::objStageHeal, "HEALTHPOD"},           // 82
    {obj::o_bossterminal, "CONSOLE"},           // 83
    {obj::o_item_airpod, "41RP0D"},             // 84
    {obj::objStageBrunnen, nullptr},            // 85
    {obj::o_stage_edoor, "E-DOOR"},             // 86
    {obj::o_player_sentinel, "S3NT1N3L"},       // 87
    {obj::objStagePortal, "WORLD GATE"},        // 88
    {obj::objStagePortalPurple, "BYRON GATE"},  // 89
    {obj::objStageRiddle, nullptr},             // 90
    // Enemies.
    {obj::o_enemy_drone, "EXPL0R3R"},           // 91
    {obj::o_enemy_v1, "W4LK3R"},                // 92
    {obj::o_enemy_v2, "BL4ST3R"},               // 93
    {obj::o_enemy_v3, "B1GB4NG"},               // 94
    {obj::o_enemy_kamika, "K4M1K4"},            // 95
    {obj::objEnemySpear, "SK3W3R"},             // 96
    {obj::objEnemySplit, "M4C3R4T0R"},          // 97
    {obj::objEnemyMech, "M3CH"},                // 98
    {obj::o_enemy_spimin, "D3F3ND3R"},          // 99
    {obj::o_enemy_bee, "B33B0T"},               // 100
    {obj::objEnemySum, "S0M S0M"},              // 101
    {obj::objEnemyIoba, "JUMP3R"},              // 102
    {obj::o_enemy_fly, "FLY4"},                 // 103
    {obj::objEnemyBolter, "B0LT3R"},            // 104
    {obj::objEnemyFeder, "F34TH3R"},            // 105
    {obj::o_enemy_psiorb, "PS10RB"},            // 106 (the same object as 116)
    {obj::o_enemy_ghost, "GH0ST SH3LL"},        // 107
    {obj::o_enemy_ram, "R4M"},                  // 108
    {obj::o_enemy_prime, "PR1M3"},              // 109
    {obj::o_enemy_mine, "M1N3"},                // 110
    {obj::o_enemy_bird, "B1RDB0T"},             // 111
    {obj::objEnemyZombie, "Z0MB0T-T"},          // 112
    {obj::objEnemyZombie2, "Z0MB0T-X"},         // 113
    {obj::objEnemyFace, "BURN3R"},              // 114
    {obj::o_enemy_lasball, "L4SB4LL"},          // 115
    {obj::o_enemy_psiorb, "PS10RB"},            // 116
    {obj::o_enemy_loot, "M1M1C"},               // 117
    {obj::objEnemyClone, "M1RR0R"},             // 118
    {obj::o_enemy_turret, "AUT0GUN"},           // 119
    {obj::o_enemy_crawler, "CR4WL3R"},          // 120
    {obj::o_enemy_shield, "A3G1S"},             // 121
    {obj::o_enemy_v4, "R4MP4RT"},               // 122
    {obj::o_enemy_v5, "PUSH3R"},                // 123
    {obj::o_enemy_heavy, "GUNN3R"},             // 124
    {obj::o_enemy_flower, "FL0W3R"},            // 125
    {obj::o_enemy_jump, "J3TB0T"},              // 126
    {obj::o_enemy_spimax, "CR4N3B0T"},          // 127
    {obj::o_enemy_hammer, "H4MM3R"},            // 128
    {obj::o_enemy_trigun, "TR1GUN"},            // 129
    {obj::objEnemySmart, "A1MB0T"},             // 130
    {obj::objEnemyEye, "BR33D"},                // 131
    {obj::o_enemy_spider, "SP1D3R"},            // 132
    {obj::o_enemy_creator, "SP4WN3R"},          // 133
    {obj::bot_arena_spawner, "SP4WN"},              // 134
    {obj::o_enemy_fish, "F1SHB0T"},             // 135
    {obj::objEnemyDiagon, "D14G0N"},            // 136
    {obj::objEnemyIon, "3XPL0DER"},             // 137
    {obj::objEnemyTorpedo, "T0RP3D0"},          // 138
    {obj::objEnemyKnight, "KN1GHT"},            // 139
    {obj::o_enemy_rad, "WH33L3R"},              // 140
    {obj::objEnemyZombieLegs, "Z0MB0T-L"},      // 141
    {obj::objEnemyZombieHead, "Z0MB0T-H"},      // 142
    {obj::o_enemy_door, "ST0PP3R"},             // 143
    {obj::o_enemy_door_head, "ST0PP3R"},        // 144
    {obj::o_enemy_bounce, "B0UNC3B0T"},         // 145
    {obj::objEnemyBreed, "P0RT4L"},             // 146
    {obj::objEnemyPrimeHead, "PR1M3"},          // 147
    {obj::objEnemyStumpy, "R0T4"},              // 148
    {obj::o_enemy_glob, "GLOB"},                // 149
    {obj::o_enemy_drill, "DR1LL3R"},            // 150
    {obj::objEnemyZombieArm, "Z0MB0T-A"},       // 151
    {obj::objBossFalla, "ONIBI"},               // 152
    {obj::o_enemy_eyeboss, "W1NT3RMUT3"},       // 153
    {obj::o_enemy_tankboss, "T4NKB0T"},         // 154
    {obj::o_enemy_swampboss, "SW4MP TH4NG"},    // 155
    {obj::o_enemy_boss2_finale, "C4RG0M4T"},    // 156
    {obj::objEnemySnake, "SN4K3"},              // 157
    {obj::objBossVisage, "G0BLAR"},             // 158
    {obj::o_enemy_techboss, "B0UNC3R"},         // 159
    {obj::o_enemy_boss4, "D33P TH0UGHT"},       // 160
    {obj::o_enemy_tboss, "L0G1TR0N"},           // 161
    {obj::o_enemy_rotaboss, "S3NT1N3L"},        // 162
    {obj::o_enemy_mirror, "EMP3R0R"},           // 163
    {obj::o_enemy_mirror2, "EMP3R0R"},          // 164
    {obj::o_enemy_arkboss, "4RK4N0"},           // 165
    {obj::objBossPurple, "BYRONAUT"},           // 166
    {obj::objBossBigbot, nullptr},              // 167
    {obj::objBossIcebreaker, nullptr},          // 168
    {obj::objBossFish, "GOT3ND0"},              // 169
    {obj::objBossLarva, "L4RV4"},               // 170
    {obj::objBossEnigma, "3N1GM4"},             // 171
    {obj::objBossBot, "R34P41R"},               // 172
    {obj::objBossShip, nullptr},                // 173
    kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,  // 174-180
    // Non-player characters.
    {obj::objNpcDev, "D3V"},                    // 181
    {obj::objNpcDrone, "M4RV"},                 // 182
    {obj::objNpcNeuro, "DUM0N"},                // 183
    {obj::o_stage_npc, "PR4Y"},                 // 184
    {obj::o_stage_npc2, "M4T3"},                // 185
    {obj::o_stage_npcAlien, "PR4WN"},           // 186
    {obj::companion_ex, "EX3"},                 // 187
    {obj::o_player_drone, "G0N"},               // 188
    {obj::objKodama, "K4-RMA"},                 // 189
    {obj::objNpcShiz, "SC4R"},                  // 190
    {obj::objNpcTron, "CR380R"},                // 191
    {obj::objNpcDude, "DUD3"},                  // 192
    {obj::objNpcCrafter, "CR4FT3R"},            // 193
    {obj::objNpcTaro, "T4R0"},                  // 194
    {obj::objNpcWicca, "W1CC4"},                // 195
    {obj::objNpcTrip, "TR1P"},                  // 196
    {obj::objNpcMax, "M4X"},                    // 197
    {obj::objVantorOutro, "VANTOR"},            // 198
    {obj::objNpcSpeck, nullptr},                // 199
    kEmpty,                                     // 200
    // Obstacles.
    {obj::o_stage_stachel, "S4WBL4D3"},         // 201
    {obj::o_stage_trap, "TR4P"},                // 202
    {obj::o_stage_spikes, "SPIKES"},            // 203
    {obj::objStageSpikes, "BYROSPIKE"},         // 204
    {obj::o_stage_turnob, "CUTT3R"},            // 205
    {obj::o_stage_spikes_move, "SUMSUM"},       // 206
    {obj::o_stage_hammer, "H4MM3R"},            // 207
    {obj::o_stage_gas, "G4S"},                  // 208
    {obj::o_stage_firepa, "P1LL4R"},            // 209
    {obj::o_stage_fire, "FIRE"},                // 210
    {obj::objStageHarvester, "RECYCLER"},       // 211
    {obj::o_stage_axe, "4X3"},                  // 212
    {obj::o_stage_stone, "C4RG0"},              // 213
    {obj::o_stage_lavabolt, "FIREBOLT"},        // 214
    {obj::objLaser, "LASER"},                   // 215
    kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,  // 216-221
};

// These entries have no scan id: their position means nothing to At, and LastRowOf returns -1 for
// their objects. Unlike in the table, each entry here has a name. Some repeat a name from a row,
// as "C4RG0M4T" does for o_enemy_boss2 while row 156 gives it to o_enemy_boss2_finale, so a name
// alone does not identify an object.
const Named kExtraNames[] = {
    {obj::objEnemyIonLift, "3XPL0DER"},   {obj::objEnemyIonFall, "3XPL0DER"}, {obj::o_enemy_boss2, "C4RG0M4T"},
    {obj::o_enemy_watermine, "M1N3"},     {obj::o_enemy_mirror_backup, "M1M1C"}, {obj::o_enemy_alienegg, "Alien Egg"},
    {obj::o_enemy_mirrorbug, "BUG"},      {obj::o_casualmode, "CASUAL MOD"},  {obj::objStageDisplay56, "Display II"},
    {obj::objBlockIon, "Ion Platform"},   {obj::objBlockIonSingle, "Ion Platform II"},
    {obj::objBlockIon128, "Ion Floor"},   {obj::o_block_6416, "Solid Floor"}, {obj::o_block_16161, "Solid Frame"},
    {obj::o_enemy_boss1, "B1GB0T"},       {obj::objVanTrap, "Harvester"},     {obj::objAttackBolt, "SP1DERB0LT"},
    {obj::o_stage_showbutton, "ANOMALY"}, {obj::obj_slope, "Ramp Frame"},
};

}  // namespace

// Returns a reference in every case, so callers need no null check. To recognise an empty row,
// compare its object with kNoObject, not its address with another row's: the empty rows inside the
// table are separate copies of kEmpty.
const Row& At(int32_t id) {
    // Both ends are tested because the id is signed: -1 and 222 give the empty row, 0 and 221 are
    // the first and last ids that reach the array.
    if (id < 0 || id >= kRows) return kEmpty;
    return kRowsTable[id];
}

// Finds the row by binary search, and the bound is exclusive, so feeding each result back in as
// `below` walks an object's rows from last to first. For o_enemy_psiorb, 222 gives 116, 116 gives
// 106, and 106 gives -1. Any bound above 221 covers the whole table, and a bound of 0 or less
// finds nothing.
int32_t LastRowOf(int32_t object, int32_t below) {
    // Every row as (object, id), sorted: an object's rows sit together in id order.
    struct Entry {
        int32_t object;
        int32_t id;
        // The id breaks ties between rows of the same object. Sort and search must both use this
        // order, or the search below would land in the wrong place.
        bool operator<(const Entry& other) const {
            return object != other.object ? object < other.object : id < other.id;
        }
    };
    // Built once, on the first call, and kept. It can't go stale, because the table it copies is
    // constant.
    static const std::array<Entry, kRows> sorted = [] {
        std::array<Entry, kRows> entries{};
        // Empty rows are copied too, under kNoObject, which is what lets a caller look for the
        // last gap: with a bound of 51 the answer is 40.
        for (int32_t id = 0; id < kRows; ++id) entries[static_cast<size_t>(id)] = Entry{kRowsTable[id].object, id};
        // No two entries are equal, since each id occurs once, so the result doesn't depend on how
        // the sort treats ties.
        std::sort(entries.begin(), entries.end());
        return entries;
    }();
    // Points at the first entry not less than (object, below). An entry equal to that pair is
    // itself the one found, which is why `below` is left out of the answer. The entry just before
    // it is the only candidate.
    const auto* after = std::lower_bound(sorted.begin(), sorted.end(), Entry{object, below});
    // Nothing sorts before the pair, for example kNoObject with a bound of 0, so stepping back
    // would leave the array.
    if (after == sorted.begin()) return -1;
    const Entry& last = *(after - 1);
    // The candidate may belong to another object, when this one has no row at all or none under
    // the bound. With o_enemy_psiorb and 106, the entry before is some lower-numbered object's, so
    // the result is -1.
    return last.object == object ? last.id : -1;
}

// `count` is written without a test, so it must point to a real integer. The number comes from the
// array's size, so a new entry needs no other change here.
const Named* ExtraNames(int32_t* count) {
    *count = static_cast<int32_t>(sizeof(kExtraNames) / sizeof(kExtraNames[0]));
    // The list has no end marker: read entries 0 to count - 1 only. The caller doesn't own it and
    // must not free it.
    return kExtraNames;
}

}  // namespace scan_table
