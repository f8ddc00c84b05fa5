// o_bullet_sniper: the lance's shot; its Draw leaves a tracer line from where it
// was fired, in its rarity's colour, fading over 20 drawn frames.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/weapons/folder_names.h"

namespace {

// Creation stores a default colour, the firing point and a starting alpha; Step flies the shot,
// and Draw stretches a line from the stored point to the current position, paler with each drawn
// frame. Colours pack blue above green above red, so 16776960 is 255 * 65536 + 255 * 256: full
// blue and green, no red.
constexpr int32_t kAqua = 16776960;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_sniper_Create_0, self, other);
    frame.line(1);
    // Stored before the set-up, so a colour written there replaces this default; set afterwards,
    // it would undo that colour.
    Var(self, v_bColore) = kAqua;
    frame.line(2);
    frame.call(fn_scr_bullet_init);
    frame.line(3);
    frame.call(fn_scr_sfx, 9);
    frame.line(4);
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
    frame.line(5);
    Var(self, v_iAlpha) = 0.4;
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_sniper_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_sniper_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_bullet_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bullet_sniper_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_set_colour, Var(self, v_bColore).get());
    frame.line(2);
    if (Var(self, v_iAlpha).get() > CValue(0)) {
        // Lowered before drawing, so from 0.4 the first line has alpha 0.38 and about 20 draws
        // bring it to 0.
        Var(self, v_iAlpha) -= 0.02;
        frame.call(fn_draw_set_alpha, Var(self, v_iAlpha).get());
        frame.call(fn_draw_line, Var(self, v_xx).get(), Var(self, v_yy).get(), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get());
        // The draw alpha outlives this event; left low, it would fade shapes and text drawn later.
        frame.call(fn_draw_set_alpha, 1);
    }
    frame.line(8);
    frame.call(fn_draw_self);
}

GameEvent g_create("o_bullet_sniper", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_bullet_sniper", EVENT_DESTROY, 0, &Destroy);
GameEvent g_step("o_bullet_sniper", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_bullet_sniper", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
