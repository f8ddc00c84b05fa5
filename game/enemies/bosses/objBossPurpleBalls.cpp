// objBossPurpleBalls: a ball orbiting the purple boss. It rides on the boss,
// turns by its own speed and plays its frames forwards and back, mirrored at
// the far end, while the game runs; with the boss gone it waits two frames
// and goes in the third. The engine's default drawing shows it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/boss_instances.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// Frames without the boss before the ball goes.
constexpr double kGrace = 2;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossPurpleBalls_Create_0, self, other);
    frame.line(1);
    Var(self, v_iImag) = 0;
    Var(self, v_iSpee) = 0.5;
    Var(self, v_iDir) = 0;
    Var(self, v_iAngo) = 1;
    Var(self, v_iTilt) = 0;
    Var(self, v_hit) = 0;
    Var(self, v_hp) = 1;
    Builtin(self, b_image_speed) = 0;
}

// Turns and runs the frames to the last one, mirrors, and runs them back.
void Spin(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(2);
    Builtin(self, b_image_angle) += Var(self, v_iAngo).get();
    frame.line(3);
    const CValue index = Builtin(self, b_image_index).get();
    if (Var(self, v_iDir).get() == CValue(0)) {
        if (index < Builtin(self, b_image_number).get() - CValue(1)) {
            Var(self, v_iImag) += Var(self, v_iSpee).get();
        } else {
            Builtin(self, b_image_xscale) = -Builtin(self, b_image_xscale).get();
            Var(self, v_iDir) = 1;
        }
    } else if (index > CValue(0)) {
        Var(self, v_iImag) -= Var(self, v_iSpee).get();
    } else {
        Var(self, v_iDir) = 0;
    }
    frame.line(12);
    Builtin(self, b_image_index) = frame.call(fn_floor, Var(self, v_iImag).get());
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossPurpleBalls_Step_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() == CValue(0)) Spin(frame, self);
    frame.line(14);
    if (frame.call(fn_instance_exists, obj::objBossPurple).truth()) {
        Var(self, v_iTilt) = 0;
        if (ZMObjectBase* boss = BossFirst(obj::objBossPurple)) {
            Builtin(self, b_x) = Builtin(boss, b_x).get();
            Builtin(self, b_y) = Builtin(boss, b_y).get();
        }
    } else if (Var(self, v_iTilt).get() < CValue(kGrace)) {
        Var(self, v_iTilt) += 1;
    } else {
        frame.line(20);
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("objBossPurpleBalls", EVENT_CREATE, 0, &Create);
GameEvent g_step("objBossPurpleBalls", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
