// o_deko_cabinbig: a big lit cryo tank showing one of its first three frames;
// hits break it open into wreckage.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/deko_cabin.h"
#include "game/fx/folder_names.h"

namespace {

// Lights the tank and rolls its look once, then does all later work in Draw. A tank out of view
// returns early there, so scr_deko_step is skipped along with the drawing.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_cabinbig_Create_0, self, other);
    deko_cabin::Light(frame, self, 1);
    Builtin(self, b_image_index) = frame.call(fn_irandom, 2);
    Var(self, v_sprite) = Builtin(self, b_sprite_index).get();
    Builtin(self, b_image_speed) = 0;
    // Gives 0, 1 or 2. This roll, not image_index, is what Draw passes to DrawKept, so the choice
    // survives changes to the current frame.
    Var(self, v_roll) = frame.call(fn_irandom, 2);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_cabinbig_Draw_0, self, other);
    frame.line(1);
    if (frame.call(fn_scr_outofview).truth()) return;
    frame.line(2);
    frame.call(fn_scr_deko_step);
    frame.line(3);
    deko_cabin::DrawKept(frame, self, Var(self, v_roll).get());
    frame.line(4);
    // The hit effect is limited to a tank with hit points left.
    if (Var(self, v_hp).get() > CValue(0)) frame.call(fn_scr_fx_hit);
}

GameEvent g_create("o_deko_cabinbig", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_cabinbig", EVENT_DRAW, 0, &Draw);

}  // namespace
