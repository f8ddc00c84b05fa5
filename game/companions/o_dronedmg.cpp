// o_dronedmg: the damage marker a defender leaves on an enemy; it stays on its
// frame for 3 steps (6 with skill 6) and then destroys itself.
#include "engine/code/script_api.h"
#include "engine/object/object.h"
#include "game/builtin_names.h"
#include "game/companions/folder_names.h"
#include "game/core/game_code.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_dronedmg_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_skilldmg) = 0;
    Var(self, v_skillget) = frame.call(fn_scr_skill_active, 6);
    frame.line(4);
    if (Var(self, v_skillget).get() == CValue(1)) Var(self, v_skilldmg) = 3;
    Var(self, v_dmg) = CValue(3) + Var(self, v_skilldmg).get();
    Builtin(self, b_alarm, 0) = Var(self, v_dmg).get();
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_dronedmg_Alarm_0, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

GameEvent g_create("o_dronedmg", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_dronedmg", EVENT_ALARM, 0, &Alarm0);

}  // namespace
