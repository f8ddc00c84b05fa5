// o_stage_blackframe32: a black frame over part of a room; in Cargo Bay it
// fades away while the player is below it and back while above, and is gone
// once fully faded.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr double kEvery = 10;
constexpr double kFade = 0.05;
constexpr double kLine = 16;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_blackframe32_Create_0, self, other);
    frame.line(1);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_transfer)) Builtin(self, b_sprite_index) = spr::spr_875;
    frame.line(2);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_entrance)) Builtin(self, b_alarm, 0) = kEvery;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_blackframe32_Alarm_0, self, other);
    frame.line(1);
    if (Global(gv_playery).get() > Builtin(self, b_y).get() - CValue(kLine)) {
        if (!(Builtin(self, b_image_alpha).get() > CValue(0))) frame.call(fn_instance_destroy);
        else Builtin(self, b_image_alpha) -= kFade;
    } else if (Builtin(self, b_image_alpha).get() < CValue(1)) {
        Builtin(self, b_image_alpha) += kFade;
    }
    frame.line(2);
    Builtin(self, b_alarm, 0) = kEvery;
}

GameEvent g_create("o_stage_blackframe32", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_blackframe32", EVENT_ALARM, 0, &Alarm0);

}  // namespace
