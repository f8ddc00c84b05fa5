// o_enemy_techboss_spawn: the tech boss's spawner. Waiting until the stage's
// first two unlock slots add up above 1 and no blocker (object 395) is left,
// it then rises with an accelerating speed, a red light, a slow animation and
// one start sound; once it has risen 72 px, or one step after its animation
// has run through, it creates the boss in its place and a 234 at the player,
// and goes. The boss has no beaten check of its own: these flags decide.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/boss_spawner.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_techboss_spawn_Create_0, self, other);
    frame.line(1);
    BossSpawner_Init(self);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_techboss_spawn_Step_0, self, other);
    frame.line(1);
    if (BossSpawner_Active(frame, self)) {
        frame.line(3);
        if (BossSpawner_Rise(frame, self, 0.1)) Var(self, v_spawn) = 1;
    } else {
        frame.line(18);
        Builtin(self, b_image_speed) = 0;
    }
    frame.line(20);
    if (BossSpawner_Due(self)) {
        frame.line(21);
        BossSpawner_PlaceBoss(frame, self, 600, obj::o_enemy_techboss);
        frame.call(fn_scr_create_depth, Global(gv_playerx).get(), Global(gv_playery).get(), 0, obj::boss_fight_flash);
        frame.call(fn_instance_destroy);
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_techboss_spawn_Other_7, self, other);
    frame.line(1);
    Var(self, v_spawn) = 1;
}

GameEvent g_create("o_enemy_techboss_spawn", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_enemy_techboss_spawn", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_enemy_techboss_spawn", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
