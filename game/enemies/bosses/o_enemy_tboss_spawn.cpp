// o_enemy_tboss_spawn: the T-boss's dormant spawner. Lit and slowly animating,
// it hatches the boss in its place once the player is strictly inside the
// hatching region of the room; in a stage whose T-boss is beaten it makes
// sure the stage's unlock 4 is set and goes in its first Draw.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"
#include "game/enemies/enemy_cells.h"

namespace {

constexpr double kBossId = 5;
constexpr double kUnlock = 4;
constexpr double kRed = 255;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_tboss_spawn_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    Var(self, v_myLight) =
        frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0.7, kRed);
}

bool InHatchRegion() {
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    return py > CValue(74) && py < CValue(184) && px > CValue(336) && px < CValue(545);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_tboss_spawn_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    if (InHatchRegion() && !frame.call(fn_scrInstanceExists, obj::o_enemy_tboss).truth()) {
        frame.line(3);
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                   Builtin(self, b_depth).get(), obj::o_enemy_tboss);
        frame.call(fn_scr_sfx, 51);
        frame.call(fn_scr_light_destroy, Var(self, v_myLight).get());
        frame.call(fn_instance_destroy);
    }
    frame.line(9);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 0.1 : 0;
    frame.line(10);
    if (EnemyItem(Global(gv_stage_boss).get(), kBossId) > CValue(0)) {
        frame.line(11);
        if (EnemyCell(Global(gv_stage_unlock).get(), Global(gv_stage_id).get(), kUnlock) == CValue(0))
            EnemySetCell(v_stage_unlock, Global(gv_stage_id).get(), kUnlock, 1);
        frame.call(fn_scr_light_destroy, Var(self, v_myLight).get());
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("o_enemy_tboss_spawn", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_tboss_spawn", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
