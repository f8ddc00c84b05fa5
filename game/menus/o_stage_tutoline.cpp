// o_stage_tutoline: a marker of the guided tutorial line. It is active while
// global.tutoline equals its step (tutoget), showing the icon of the control
// it teaches (keytype, kbtype, as a button hint picks it) over itself; the
// player passing it (reaching its x) moves the line on to its tutoset, and
// once the line is past its step the marker removes itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/menus/folder_names.h"

namespace {

constexpr double kWhite = 16777215;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_tutoline_Create_0, self, other);
    frame.line(1);
    Var(self, v_tutoget) = 0;
    Var(self, v_tutoset) = 1;
    Var(self, v_keytype) = 1;
    Var(self, v_kbtype) = 5;
    Var(self, v_iSpecial) = 0;
    Var(self, v_fade) = 0;
    Builtin(self, b_image_speed) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_tutoline_Step_0, self, other);
    frame.line(1);
    const CValue line = Global(gv_tutoline).get();
    if (line > Var(self, v_tutoget).get()) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(2);
    const bool active = line == Var(self, v_tutoget).get();
    if (active && Global(gv_player_exists).get() > CValue(0) && Global(gv_playerx).get() >= Builtin(self, b_x).get())
        Global(gv_tutoline) = Var(self, v_tutoset).get();
    frame.line(3);
    const CValue fade = Var(self, v_fade).get();
    if (active && fade < CValue(1)) Var(self, v_fade) = fade + CValue(0.05);
    if (!active && fade > CValue(0)) Var(self, v_fade) = fade - CValue(0.05);
}

// The icon is picked by the hint script the first time the marker shows.
void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_tutoline_Draw_0, self, other);
    frame.line(1);
    if (!(Var(self, v_fade).get() > CValue(0))) return;
    if (Builtin(self, b_sprite_index).get() < CValue(0)) {
        frame.call(fn_scr_stage_button_init);
        if (Builtin(self, b_sprite_index).get() < CValue(0)) return;
    }
    frame.line(2);
    const CValue alpha = Var(self, v_fade).get() * (CValue(0.6) + CValue(0.4) * Global(gv_blink).get());
    frame.call(fn_draw_sprite_ext, Builtin(self, b_sprite_index).get(), Builtin(self, b_image_index).get(),
               Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 1, 0, kWhite, alpha);
}

GameEvent g_create("o_stage_tutoline", EVENT_CREATE, 0, &Create);
GameEvent g_step("o_stage_tutoline", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("o_stage_tutoline", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
