// o_bullet_bounce: the reflector's shot, which bounces off solids; its Draw keeps
// a trail of its last 13 drawn positions (not moved or drawn while stopped).
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_bounce_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_sfx, 8);
    frame.line(2);
    frame.call(fn_scr_bullet_init);
    frame.line(3);
    // Fills slots 16 to 0 before the first Draw, which reads slots 0 to 13. Going down from the
    // top index lets the array get its full size with the first write. Zero marks a slot without a
    // position.
    for (int32_t i = 16; i >= 0; --i) Var(self, v_posX)[i] = 0;
    for (int32_t i = 16; i >= 0; --i) Var(self, v_posY)[i] = 0;
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_bounce_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_bounce_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_bounce_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() == CValue(0)) {
        // The shift must run from the oldest slot down. Going up, slot 1 would take slot 0, slot 2
        // the new slot 1 and so on, until all held the same position.
        for (int32_t i = 13; i >= 1; --i) {
            frame.line(3);
            Var(self, v_posX)[i] = Var(self, v_posX).get()[i - 1];
            Var(self, v_posY)[i] = Var(self, v_posY).get()[i - 1];
            const CValue px = Var(self, v_posX).get()[i], py = Var(self, v_posY).get()[i];
            // The slot number is also the sub-image, so the age of a point picks its picture. On
            // the first Draw every slot is still 0 and no trail shows; the test also skips a point
            // with just one coordinate at 0.
            if (px != CValue(0) && py != CValue(0)) frame.call(fn_draw_sprite, spr::bouncing_shot_trail, i, px, py);
        }
        frame.line(8);
        // Stored after the loop, so the current place becomes trail point 1 only at the next Draw.
        Var(self, v_posX)[0] = Builtin(self, b_x).get();
        Var(self, v_posY)[0] = Builtin(self, b_y).get();
    }
    frame.line(11);
    // A Draw event replaces the default drawing, so the shot has to draw itself. Coming last, it
    // lies over its trail.
    frame.call(fn_draw_self);
}

GameEvent g_create("o_bullet_bounce", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_bullet_bounce", EVENT_DESTROY, 0, &Destroy);
GameEvent g_step("o_bullet_bounce", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_bullet_bounce", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
