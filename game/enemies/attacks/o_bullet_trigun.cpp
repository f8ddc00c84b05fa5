// o_bullet_trigun: the trigun's volley. It charges one tick every 2 steps up
// to its sprite's frame count, then fires three fast shots 22 degrees apart
// in the direction its word names ("right", "down", "left", else up) and
// leaves; a charge of 4 ticks or fewer leaves without firing.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// The firing direction its word names; any other value fires upwards.
double Heading(const CValue& word) {
    if (word == CValue("right")) return 0;
    if (word == CValue("down")) return 270;
    if (word == CValue("left")) return 180;
    return 90;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_trigun_Create_0, self, other);
    frame.line(1);
    Var(self, v_budir) = "up";
    Var(self, v_charge) = 0;
    Var(self, v_done) = 0;
    Var(self, v_chargeVal) = Builtin(self, b_image_number).get();
    Builtin(self, b_alarm, 0) = 1;
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 0;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_trigun_Alarm_0, self, other);
    frame.line(1);
    if (Var(self, v_charge).get() < Var(self, v_chargeVal).get()) {
        Var(self, v_charge) += 1;
    } else {
        frame.line(4);
        if (Var(self, v_charge).get() > CValue(4) && Var(self, v_done).get() == CValue(0)) {
            const CValue word = Var(self, v_budir).get();
            const double direction = Heading(word.isString() ? word : CValue());
            frame.line(10);
            frame.call(fn_scr_enemy_attack_multi, direction - 22, 22, 3, 8, 0);
            Var(self, v_done) = 1;
        }
        frame.line(13);
        frame.call(fn_instance_destroy);
    }
    frame.line(15);
    Builtin(self, b_alarm, 0) = 2;
}

GameEvent g_create("o_bullet_trigun", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_bullet_trigun", EVENT_ALARM, 0, &Alarm0);

}  // namespace
