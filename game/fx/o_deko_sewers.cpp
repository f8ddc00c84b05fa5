// o_deko_sewers: a sewer piece under a flat, half-transparent blue light,
// at work only while in view.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Creates one blue light and keeps its handle in v_dekolight, draws and animates the piece while
// it is in view, and passes the handle to scr_light_destroy on Destroy. Draw does not touch the
// light, so leaving the view does not remove it here.
constexpr double kBlue = 16711680;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_sewers_Create_0, self, other);
    frame.line(1);
    // GameMaker colours hold blue in the highest byte, so kBlue is 255 * 65536 = 16711680. The
    // handle must be stored, as Destroy reads it from this variable.
    Var(self, v_dekolight) = frame.call(fn_scr_light_create_ext, spr::round_shot_light, Builtin(self, b_x).get(),
                                        Builtin(self, b_y).get(), 1, 0.5, kBlue, 1, 0.5, 0.4, 0.6, 0);
    frame.line(2);
    frame.call(fn_scr_deko_init);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_sewers_Draw_0, self, other);
    frame.line(1);
    if (frame.call(fn_scr_outofview) != CValue(0)) return;
    frame.call(fn_draw_self);
    frame.call(fn_scr_deko_step);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_sewers_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_dekolight).get());
}

GameEvent g_create("o_deko_sewers", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_sewers", EVENT_DRAW, 0, &Draw);
GameEvent g_destroy("o_deko_sewers", EVENT_DESTROY, 0, &Destroy);

}  // namespace
