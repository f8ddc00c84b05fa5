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
#include "game/enemies/enemy_cells.h"
#include "game/script_names.h"

namespace {

GameVariable v_unlockid("unlockid");
GameVariable v_unlockid2("unlockid2");
GameVariable v_yy("yy");
GameVariable v_ym("ym");
GameVariable v_ys("ys");
GameVariable v_spawn("spawn");
GameVariable v_sfx("sfx");
GameVariable v_mylight("mylight");
GameVariable v_stop("stop");
GameVariable v_stage_id("stage_id");
GameVariable v_stage_unlock("stage_unlock");
GameVariable v_stage_boss("stage_boss");
GameVariable v_stage_flash("stage_flash");

constexpr double kBossId = 3;
constexpr double kRed = 255;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_arkboss_spawn_Create_0", self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_mylight) = 0;
    Var(self, v_unlockid) = 1;
    Var(self, v_unlockid2) = 2;
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_ym) = 72;
    Var(self, v_ys) = 0.1;
    Var(self, v_spawn) = 0;
    Var(self, v_sfx) = 1;
    frame.line(11);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_sky) &&
        EnemyItem(Global(v_stage_boss).get(), kBossId) > CValue(0))
        frame.call(fn_instance_destroy);
}

bool Active(ScriptFrame& frame, ZMObjectBase* self) {
    if (Global(v_stop).get() != CValue(0)) return false;
    const CValue unlock = Global(v_stage_unlock).get();
    const CValue stage = Global(v_stage_id).get();
    const CValue sum = EnemyCell(unlock, stage, Var(self, v_unlockid).get()) +
                       EnemyCell(unlock, stage, Var(self, v_unlockid2).get());
    return sum > CValue(1) && !frame.call(fn_scrInstanceExists, obj::obj_395).truth();
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_arkboss_spawn_Step_0", self, other);
    frame.line(1);
    if (Active(frame, self)) {
        frame.line(3);
        if (Var(self, v_sfx).get() > CValue(0)) {
            frame.call(fn_scr_sfx, 56);
            Var(self, v_sfx) = 0;
        }
        frame.line(7);
        Builtin(self, b_image_speed) = 1;
        frame.line(8);
        if (Var(self, v_mylight).get() != CValue(0))
            frame.call(fn_scr_light_step, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get());
        else
            Var(self, v_mylight) =
                frame.call(fn_scr_light_create, spr::spr_167, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, kRed);
        frame.line(12);
        if (Builtin(self, b_y).get() > Var(self, v_yy).get() - Var(self, v_ym).get()) {
            Builtin(self, b_y) -= Var(self, v_ys).get();
            if (Var(self, v_ys).get() < CValue(1)) Var(self, v_ys) += 0.02;
        }
    } else {
        frame.line(18);
        Builtin(self, b_image_speed) = 0;
    }
    frame.line(20);
    if (Var(self, v_spawn).get() == CValue(1)) {
        frame.line(21);
        frame.call(fn_scr_create_depth, frame.call(fn_round, Builtin(self, b_x).get()),
                   frame.call(fn_round, Builtin(self, b_y).get()), 800, obj::o_enemy_arkboss);
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        Global(v_stage_flash) = 0.2;
        frame.call(fn_instance_destroy);
    }
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_arkboss_spawn_Other_7", self, other);
    frame.line(1);
    Var(self, v_spawn) = 1;
}

GameEvent g_create("o_enemy_arkboss_spawn", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_enemy_arkboss_spawn", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_end("o_enemy_arkboss_spawn", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
