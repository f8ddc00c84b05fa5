// o_energyrail: a deadly conveyor surface. Whatever rests on it is carried
// left at 7 px per step and removed 64 px past the left edge of the view; a
// player standing on it loses 100 hit points every step. It works also while
// the game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

constexpr int kCarry = 7;
constexpr int kMargin = 64;

// What the rail carries, in the order it handles them.
struct Carried {
    int32_t object;
    bool stopAll;    // clears the speeds too, not only gravity
    bool removable;  // destroyed past the margin
};
const Carried kCarried[] = {
    {obj::o_player, false, true},     {obj::o_player_down, false, false}, {obj::o_enemy_down, false, true},
    {obj::o_item, false, true},       {obj::o_block_16161, true, true},   {obj::o_weapon_gun, true, true},
    {obj::o_weapon_melee, true, true}, {obj::o_item, true, true},
};

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_energyrail_Step_0, self, other);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    for (const Carried& row : kCarried) {
        frame.line(1);
        if (!frame.call(fn_place_meeting, x, y - CValue(1), row.object).truth()) continue;
        frame.line(2);
        const CValue left = frame.call(fn___view_get, 0, 0) - CValue(kMargin);
        for (ZMObjectBase* it : frame.with(row.object)) {
            Builtin(it, b_gravity) = 0;
            if (row.stopAll) {
                Builtin(it, b_vspeed) = 0;
                Builtin(it, b_hspeed) = 0;
            }
            if (Builtin(it, b_x).get() <= left) {
                if (row.removable) frame.call(fn_instance_destroy);
            } else {
                Builtin(it, b_x) -= kCarry;
            }
        }
        frame.line(10);
        if (row.object == obj::o_player) frame.call(fn_scr_hpup, -100);
    }
}

GameEvent g_step("o_energyrail", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
