// scr_weapon_init(): builds global.weapons, the table of the sixteen weapons by
// weapon id: marker, sprite, shot object, fire interval, accuracy, shot speed,
// penetration and hit effect. Every cell is written, row 15 first, so a second
// build gives the same table.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

struct WeaponRow {
    int32_t marker;
    int32_t sprite;
    int32_t shot;
    double interval;
    double accuracy;
    double speed;
    double penetration;
    int32_t hitFx;
};

constexpr int32_t kMelee = spr::weapon_melee;
constexpr int32_t kBlaster = spr::weapon_blaster;
constexpr int32_t kLance = spr::weapon_lance;
constexpr int32_t kCharger = spr::weapon_charger;
constexpr int32_t kShotgun = spr::weapon_shotgun;
constexpr int32_t kEnd = obj::o_fx_bulletend;

constexpr WeaponRow kWeapons[16] = {
    {1, kMelee, obj::o_bullet_melee2, 20, 60, 0, 1, 0},          // 60 Pulse Cutter
    {0, kBlaster, obj::o_bullet, 6, 53, 10, 1, kEnd},            // 61 Burst Pi-4
    {0, kLance, obj::o_bullet_sniper, 36, 84, 12, 3, kEnd},      // 62 AimSpec 50
    {0, kCharger, obj::o_bullet_charge, 10, 80, 6, 4, kEnd},     // 63 Re-Loader
    {0, kShotgun, obj::o_bullet_shotgun, 30, 70, 5, 6, 0},       // 64 ShellShock
    {0, kMelee, obj::o_bullet_whip, 40, 60, 0, 7, 0},            // 65 Plasma Zumo
    {0, kBlaster, obj::o_bullet_spread, 20, 62, 5, 2, kEnd},     // 66 TriBolt BL-81
    {0, kLance, obj::o_bullet_bounce, 29, 88, 2, 3, kEnd},       // 67 Aimo S-2190
    {0, kCharger, obj::o_bullet_grenade, 16, 40, 3, 3, kEnd},    // 68 Tzar 40K
    {0, kShotgun, obj::o_bullet_shotgun, 28, 80, 6, 7, 0},       // 69 Hammer ASX
    {0, kMelee, obj::o_bullet_melee, 16, 90, 1, 2, 0},           // 70 Crusher
    {0, kBlaster, obj::o_bullet_homing, 24, 64, 4, 2, kEnd},     // 71 Automata
    {0, kLance, obj::o_bullet_sniper, 39, 92, 14, 3, kEnd},      // 72 Weakspot 4K
    {0, kCharger, obj::o_bullet_charge, 10, 85, 8, 5, kEnd},     // 73 BFG 11K
    {0, kShotgun, obj::o_bullet_shotgun, 16, 60, 7, 8, 0},       // 74 Steel Slug
    {0, kBlaster, obj::o_bullet, 15, 48, 11, 1, kEnd},           // 75 Mad-Gat C4
};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_weapon_init, self, other, argc, args);
    for (int32_t id = 15; id >= 0; --id) {
        frame.line(2 + (15 - id) * 8);
        const WeaponRow& w = kWeapons[id];
        CValue row;
        row[7] = w.hitFx;
        row[6] = w.penetration;
        row[5] = w.speed;
        row[4] = w.accuracy;
        row[3] = w.interval;
        row[2] = w.shot;
        row[1] = w.sprite;
        row[0] = w.marker;
        Global(gv_weapons)[id] = row;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_weapon_init, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_weapon_init) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_weapon_init", &Script);
GameGlobalScript g_file("scr_weapon_init", 10, &FileInit);

}  // namespace
