// objBossEnigmaShield: the shimmering shield in front of the Enigma boss. It
// stays on the boss, shows a random one of its four frames once a second
// (the frame held while the game is stopped) and goes the step after the
// last Enigma boss. The engine's default drawing shows it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/boss_instances.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossEnigmaShield_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossEnigmaShield_Alarm_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() == CValue(0)) Builtin(self, b_image_index) = frame.call(fn_choose, 0, 1, 2, 3);
    frame.line(2);
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossEnigmaShield_Step_0, self, other);
    frame.line(1);
    if (frame.call(fn_instance_exists, obj::objBossEnigma).truth()) {
        ZMObjectBase* boss = BossFirst(obj::objBossEnigma);
        if (boss) {
            Builtin(self, b_x) = Builtin(boss, b_x).get();
            Builtin(self, b_y) = Builtin(boss, b_y).get();
        }
    } else {
        frame.line(4);
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("objBossEnigmaShield", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objBossEnigmaShield", EVENT_ALARM, 0, &Alarm0);
GameEvent g_step("objBossEnigmaShield", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
