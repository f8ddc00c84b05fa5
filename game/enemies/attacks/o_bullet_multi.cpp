// o_bullet_multi: a ring of eight enemy shots at once, 45 degrees apart from
// the right, speed 3 under gravity 0.1; the emitter leaves 10 steps later.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_multi_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_attack_multi, 0, 45, 8, 3, 0.1);
    frame.line(2);
    Builtin(self, b_alarm, 0) = 10;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_multi_Alarm_0, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_bullet_multi", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_bullet_multi", EVENT_ALARM, 0, &Alarm0);

}  // namespace
