// o_item_jetpack: the jetpack lying in a stage. The player takes it by
// touching it: the jetpack level becomes 1 when it was 0, and "NEW TOOL"
// shows. While the player has any jetpack level the pickup removes itself
// when created. It glows and shows a hint while the player is near.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/equipment_pickup.h"
#include "game/inventory/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_jetpack_Create_0, self, other);
    frame.line(1);
    Var(self, v_imi) = 0;
    Builtin(self, b_image_speed) = 0.12;
    Var(self, v_mylight) = -1;
    frame.line(2);
    if (Global(gv_jetpack).get() > CValue(0))
        frame.call(fn_scr_destroy);
    else
        Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::beam_light, Builtin(self, b_x).get(),
                                          Builtin(self, b_y).get(), 1, Equipment_kCyan);
}

void Take(ScriptFrame& frame, ZMObjectBase* self) {
    if (Global(gv_jetpack).get() == CValue(0)) Global(gv_jetpack) = 1;
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    frame.call(fn_scr_fx_pixup);
    frame.call(fn_scr_sfx, 36);
    Var(self, v_mytexx) = frame.call(fn_scr_text, 161);
    frame.call(fn_scr_popup, Var(self, v_mytexx).get(), Equipment_kSilver);
    frame.call(fn_scr_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_item_jetpack_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_draw_self);
    Equipment_DrawHint(frame, self);
    frame.line(2);
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
        Take(frame, self);
    frame.line(3);
    Equipment_DrawGlow(frame, self);
}

GameEvent g_create("o_item_jetpack", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_item_jetpack", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
