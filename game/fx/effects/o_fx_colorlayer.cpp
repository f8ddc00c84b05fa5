// o_fx_colorlayer: a colour layer over the whole room that breathes between
// alpha 1 and 0.4, about 30 steps each way, also while the game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/effects/folder_names.h"

namespace {

// Centres the layer in the room and swings its alpha back and forth for good. v_changeAlpha holds
// the direction, 0 for fading and 1 for returning, and Step reads it before touching alpha.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_colorlayer_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_x) = Builtin(self, b_room_width).get() / CValue(2);
    frame.line(2);
    Builtin(self, b_y) = Builtin(self, b_room_height).get() / CValue(2);
    frame.line(3);
    Builtin(self, b_image_alpha) = 1;
    frame.line(4);
    Var(self, v_changeAlpha) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_fx_colorlayer_Step_0, self, other);
    frame.line(1);
    const CValue alpha = Builtin(self, b_image_alpha).get();
    // The step that finds a limit reached only flips the direction, so alpha rests there for one
    // extra step. Falling from 1 to 0.4 at 0.02 takes about 30 steps. The limits are tested as
    // ranges, because repeated subtraction may not land exactly on 0.4.
    if (Var(self, v_changeAlpha).get() == CValue(0)) {
        if (alpha <= CValue(0.4))
            Var(self, v_changeAlpha) = 1;
        else
            Builtin(self, b_image_alpha) = alpha - CValue(0.02);
    } else {
        frame.line(6);
        if (alpha < CValue(1))
            Builtin(self, b_image_alpha) = alpha + CValue(0.02);
        else
            Var(self, v_changeAlpha) = 0;
    }
}

GameEvent g_create("o_fx_colorlayer", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_fx_colorlayer", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
