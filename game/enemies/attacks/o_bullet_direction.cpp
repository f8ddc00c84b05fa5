// o_bullet_direction: a fan of four enemy shots towards the player at once,
// from 30 degrees below the aim to 15 above it, speed 3; the emitter leaves
// 10 steps later.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_direction_Create_0, self, other);
    frame.line(1);
    Var(self, v_pladir) = frame.call(fn_point_direction, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                     Global(gv_playerx).get(), Global(gv_playery).get());
    frame.line(2);
    frame.call(fn_scr_enemy_attack_multi, Var(self, v_pladir).get() - CValue(30), 15, 4, 3, 0);
    frame.line(3);
    Builtin(self, b_alarm, 0) = 10;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_direction_Alarm_0, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_bullet_direction", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_bullet_direction", EVENT_ALARM, 0, &Alarm0);

}  // namespace
