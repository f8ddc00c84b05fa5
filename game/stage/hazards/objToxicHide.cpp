// objToxicHide: a cover over a toxic pool that fades while the player touches
// it and comes back once the player has left, also while the game is stopped.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objToxicHide_Create_0, self, other);
    frame.line(1);
    Var(self, v_iTouch) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objToxicHide_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    Var(self, v_iTouch) =
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth() ? 1 : 0;
    frame.line(3);
    const CValue alpha = Builtin(self, b_image_alpha).get();
    if (Var(self, v_iTouch).get() == CValue(1)) {
        if (alpha > CValue(0)) Builtin(self, b_image_alpha) -= 0.02;
    } else if (alpha >= CValue(1)) {
        Builtin(self, b_image_alpha) = 1;
    } else {
        Builtin(self, b_image_alpha) += 0.05;
    }
}

GameEvent g_create("objToxicHide", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objToxicHide", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
