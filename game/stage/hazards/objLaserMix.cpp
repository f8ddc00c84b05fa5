// objLaserMix: a beam that shoots out to full height in eight frames, burns
// humming for 180 frames under a red light, shrinks back in eight and goes.
// All its timing runs in its Draw event; a stopped game holds it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Draw takes the beam through three phases held in v_size_set and v_killcd: v_size grows, the
// countdown runs, then v_size shrinks until v_iDestroy is set and the beam removes itself with its
// light. Create sets the starting values and makes the light, whose handle stays in v_mylight for
// that last step.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLaserMix_Create_0, self, other);
    frame.line(1);
    Var(self, v_size) = 0.1;
    Var(self, v_size_max) = 8;
    Var(self, v_size_set) = 0;
    Var(self, v_killcd) = 180;
    Var(self, v_iDestroy) = 0;
    frame.line(6);
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_image_alpha) = 1;
    Builtin(self, b_image_xscale) = 1;
    Builtin(self, b_image_yscale) = Var(self, v_size).get();
    frame.line(10);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 255);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLaserMix_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_draw_sprite_ext, Builtin(self, b_sprite_index).get(), Builtin(self, b_image_index).get(),
               Builtin(self, b_x).get(), Builtin(self, b_y).get(), Builtin(self, b_image_xscale).get(),
               Builtin(self, b_image_yscale).get(), Builtin(self, b_image_angle).get(), 16777215, 1);
    frame.line(2);
    frame.call(fn_scr_debug_message, "(=) DRAWING VMIX");
    frame.line(3);
    // Returning before the counters keeps size and countdown where they are, so the beam resumes
    // in the same phase.
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    frame.line(4);
    frame.call(fn_scr_sfx, 74);
    Builtin(self, b_image_speed) = 1;
    // Steps of 1 take v_size from 0.1 to 8.1, just past v_size_max; the frame after that ends the
    // growth.
    if (Var(self, v_size_set).get() == CValue(0)) {
        if (Var(self, v_size).get() < Var(self, v_size_max).get())
            Var(self, v_size) += 1;
        else
            Var(self, v_size_set) = 1;
    }
    frame.line(10);
    // Not an else of the growth: the frame that sets v_size_set also takes the first step off
    // v_killcd, from 180 to 179.
    if (Var(self, v_size_set).get() != CValue(0)) {
        if (Var(self, v_killcd).get() > CValue(0))
            Var(self, v_killcd) -= 1;
        else if (Var(self, v_size).get() > CValue(0.1))
            Var(self, v_size) -= 1;
        else
            Var(self, v_iDestroy) = 1;
    }
    frame.line(20);
    // Applied after the sprite was drawn, so a new size shows in the next frame.
    Builtin(self, b_image_yscale) = Var(self, v_size).get();
    frame.line(21);
    if (Var(self, v_iDestroy).get() == CValue(1)) {
        frame.call(fn_scr_debug_message, "(=) DESTROY VMIX");
        frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
        frame.call(fn_instance_destroy);
    }
}

GameEvent g_create("objLaserMix", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objLaserMix", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
