// o_stage_neon_aqua: an aqua neon sign whose light flickers; it may ride the car, and mirrors itself in the menu room.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"
#include "game/fx/neon_sign.h"

namespace {

// Create lights the sign through the shared neon_sign helper, and Step flickers it with no check
// for a stop. While a supercar instance exists, Step also runs the car positioning script. Draw
// adds a faint flipped copy in the menu room. Colours are stored blue, green, red, so 0xFFFF00
// means full blue and green with no red.
constexpr double kColour = 16776960;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_neon_aqua_Create_0, self, other);
    neon_sign::Light(frame, self, kColour);
    frame.line(3);
    Var(self, v_car) = 1;
    Var(self, v_xdi) = 0;
    Var(self, v_mycar) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_neon_aqua_Step_0, self, other);
    frame.line(1);
    neon_sign::Flicker(frame, self);
    frame.line(2);
    if (frame.call(fn_instance_exists, obj::o_supercar).truth()) frame.call(fn_scr_supercar_pos);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_neon_aqua_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    if (Builtin(self, b_room).get() != CValue(rm::rm_menu)) return;
    // The negated yscale flips the copy upside down, 8 px lower. Its alpha is drawn anew on each
    // call, between 0.1 and 0.3, so the reflection shimmers.
    frame.call(fn_draw_sprite_ext, Builtin(self, b_sprite_index).get(), Builtin(self, b_image_index).get(),
               Builtin(self, b_x).get(), Builtin(self, b_y).get() + CValue(8), Builtin(self, b_image_xscale).get(),
               -Builtin(self, b_image_yscale).get(), 0, 16777215, frame.call(fn_random_range, 0.1, 0.3));
}

GameEvent g_create("o_stage_neon_aqua", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_neon_aqua", EVENT_STEP, 0, &Step);
GameEvent g_draw("o_stage_neon_aqua", EVENT_DRAW, 0, &Draw);

}  // namespace
