// o_enemy_arkboss_spawn: the ark boss's spawner. Dormant until the stage's
// first two unlock slots add up above 1 and no blocker (object 395) is left,
// it then rises up to 72 px with an accelerating speed, a red light and one
// activation sound, and one step after its animation has run through it puts
// the boss in its place with a screen flash and goes. In the sky stage it is
// gone at once when the boss is already beaten.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/boss_spawner.h"
#include "game/enemies/bosses/folder_names.h"
#include "game/enemies/enemy_cells.h"

namespace {

constexpr double kBossId = 3;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_arkboss_spawn_Create_0, self, other);
    frame.line(1);
    BossSpawner_Init(self);
    frame.line(11);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_sky) &&
        EnemyItem(Global(gv_stage_boss).get(), kBossId) > CValue(0))
        frame.call(fn_instance_destroy);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_arkboss_spawn_Step_0, self, other);
    frame.line(1);
    if (BossSpawner_Active(frame, self)) {
        frame.line(3);
        BossSpawner_Rise(frame, self, 1);
    } else {
        frame.line(18);
        Builtin(self, b_image_speed) = 0;
    }
    frame.line(20);
    if (BossSpawner_Due(self)) {
        frame.line(21);
        BossSpawner_PlaceBoss(frame, self, 800, obj::o_enemy_arkboss);
        Global(gv_stage_flash) = 0.2;
        frame.call(fn_instance_destroy);
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_arkboss_spawn_Other_7, self, other);
    frame.line(1);
    Var(self, v_spawn) = 1;
}

GameEvent g_create("o_enemy_arkboss_spawn", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_enemy_arkboss_spawn", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_enemy_arkboss_spawn", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
