// o_fx_parts: a debris chip. It flies under gravity, spins, shrinks through
// zero into its mirror image and ends on solid ground (leaving a micro
// explosion), outside the view or after a fade. At most 12 live at once.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/debris_motion.h"
#include "game/fx/effects/folder_names.h"

namespace {

const debris::Kind kChip{8, -1.6, 3.2, true, true};

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_parts_Create_0, self, other);
    debris::Create(frame, self, kChip);
    frame.line(5);
    if (frame.call(fn_instance_number, obj::o_fx_parts) > CValue(12)) frame.call(fn_instance_destroy);
    frame.line(6);
    Var(self, v_iCollide) = Builtin(self, b_room).get() == CValue(rm::rm_stage_ionIcebreaker) ? 0 : 1;
    debris::InitTumble(frame, self);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_parts_Step_0, self, other);
    debris::DestroyOutsideView(frame, self);
    frame.line(2);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (Var(self, v_iCollide).get() > CValue(0) && frame.call(fn_place_meeting, x, y, obj::solid_ground).truth()) {
        if (frame.call(fn_instance_number, obj::o_fx_explosion_micro) < CValue(8))
            frame.call(fn_scr_create_depth, x, y, -420, obj::o_fx_explosion_micro);
        frame.call(fn_instance_destroy);
    }
    frame.line(3);
    if (Var(self, v_timeout).get() > CValue(0)) {
        Var(self, v_timeout) -= 1;
    } else if (Builtin(self, b_image_alpha).get() > CValue(0)) {
        Builtin(self, b_image_alpha) -= 0.02;
    } else {
        frame.call(fn_instance_destroy);
    }
    debris::Tumble(frame, self, kChip);
}

GameEvent g_create("o_fx_parts", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_parts", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
