// scr_deko_spawn(): a breaking cabin wakes the dormant enemies inside it:
// the nearest dormant "PR1M3" and "W4LK3R" become their enemies, and the
// nearest dormant enemy picture becomes the enemy its sprite shows; a small
// upright cabin releases them 32 px lower.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Runs three independent passes around the calling instance, each waking at most one dormant
// enemy. The first two go through Wake, which ties one marker object to one enemy; the third finds
// the enemy by looking up the marker's sprite in kDormant. All three share the vertical offset
// worked out at the start. A pass that finds nothing touching the cabin creates nothing, and
// scr_deko_step calls this script while a cabin breaks.
constexpr double kLow = 32;

// The enemy each dormant enemy picture wakes as, and its depth.
struct Dormant {
    int32_t sprite;
    int32_t enemy;
    double depth;
};
// Searched from the top by sprite. A sprite without a row here leaves its marker in place and
// creates nothing.
constexpr Dormant kDormant[] = {
    {spr::walker_walking, obj::o_enemy_v1, 600}, {spr::blaster, obj::o_enemy_v2, 600}, {spr::bigbang, obj::o_enemy_v3, 600},
    {spr::rampart, obj::o_enemy_v4, 600}, {spr::ram, obj::o_enemy_ram, 600}, {spr::birdbot, obj::o_enemy_bird, 200},
    {spr::explorer_drone, obj::o_enemy_drone, 600}, {spr::fishbot, obj::o_enemy_fish, 600}, {spr::flybot, obj::o_enemy_fly, 200},
    {spr::spr_627, obj::o_enemy_hammer, 600}, {spr::kamikaze_running, obj::o_enemy_kamika, 600}, {spr::mimic, obj::o_enemy_loot, 600},
    {spr::prime, obj::o_enemy_prime, 200}, {spr::psiorb, obj::o_enemy_psiorb, 600},
};

// Replaces the nearest marker of `marker` under the cabin by `enemy`.
void Wake(ScriptFrame& frame, ZMObjectBase* self, int32_t marker, int32_t enemy, double depth, const CValue& offset) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // The nearest search covers the whole room, so without this contact test a cabin with no
    // marker on it would wake one far away.
    if (!frame.call(fn_place_meeting, x, y, marker).truth()) return;
    for (ZMObjectBase* target : frame.with(frame.call(fn_instance_nearest, x, y, marker))) {
        (void)target;
        frame.call(fn_instance_destroy);
    }
    // The enemy appears at the cabin's own position, moved by the offset, and not where the marker
    // stood.
    frame.call(fn_scr_create_depth, x, y + offset, depth, enemy);
}

RValue ScrDekoSpawn(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_deko_spawn, self, other, argc, args);
    frame.line(1);
    CValue offset = 0;
    // Only an o_deko_cabin with a vertical scale of exactly 1 gets 32 * 1 = 32; a flipped one at
    // -1, or any other object, keeps 0.
    if (Builtin(self, b_object_index).get() == CValue(obj::o_deko_cabin) &&
        Builtin(self, b_image_yscale).get() == CValue(1))
        offset = kLow * Builtin(self, b_image_yscale).get().real();
    frame.line(2);
    Wake(frame, self, obj::o_deko_prime, obj::o_enemy_prime, 200, offset);
    frame.line(3);
    Wake(frame, self, obj::o_deko_enemy_v1, obj::o_enemy_v1, 600, offset);
    frame.line(4);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (!frame.call(fn_place_meeting, x, y, obj::o_deko_enemy).truth()) return frame.ret();
    for (ZMObjectBase* dormant : frame.with(frame.call(fn_instance_nearest, x, y, obj::o_deko_enemy))) {
        frame.line(5);
        const CValue sprite = Builtin(dormant, b_sprite_index).get();
        for (const Dormant& row : kDormant) {
            if (sprite != CValue(row.sprite)) continue;
            // Unlike Wake, this pass creates the enemy at the marker's own position, so it reads
            // that position before the marker is destroyed.
            frame.call(fn_scr_create_depth, Builtin(dormant, b_x).get(), Builtin(dormant, b_y).get() + offset,
                       row.depth, row.enemy);
            frame.call(fn_instance_destroy);
            // The marker is gone by now; stopping here keeps it from being matched again.
            break;
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_deko_spawn, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_deko_spawn) = Method_New(&ScrDekoSpawn);
    return frame.ret();
}

GameScript g_script("scr_deko_spawn", &ScrDekoSpawn);
GameGlobalScript g_file("scr_deko_spawn", 10, &FileInit);

}  // namespace
