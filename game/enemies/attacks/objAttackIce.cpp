// objAttackIce: a falling chunk of ice. It falls under its own small gravity
// to at most 3, sinks through blocks (the first one sets off an explosion),
// bubbles in water inside the view, slows while it overlaps the player, and
// leaves 64 px below the view. It never hurts anyone.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackIce_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_xscale) = frame.call(fn_choose, -1, 1);
    Builtin(self, b_vspeed) = 0;
    Builtin(self, b_gravity) = frame.call(fn_random_range, 0.06, 0.08);
    Var(self, v_fxImpact) = 0;
    frame.call(fn_scr_stop_init);
    Var(self, v_bubbleCd) = 12;
}

bool BelowTheView(ZMObjectBase* self) { return ReadBuiltin(self, b_y) > Global(gv_view_yh).get() + CValue(64); }

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackIce_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    bool gone = false;  // the rest of the event still runs once it is removed
    if (!Attack_Frozen()) {
        if (ReadBuiltin(self, b_vspeed) > CValue(3)) Builtin(self, b_vspeed) = 3;
        frame.line(4);
        if (BelowTheView(self)) {
            frame.call(fn_instance_destroy);
            gone = true;
        }
        frame.line(5);
        const CValue x = ReadBuiltin(self, b_x);
        const CValue y = ReadBuiltin(self, b_y);
        if (frame.call(fn_place_meeting, x, y, obj::solid_ground).truth() && Var(self, v_fxImpact).get() == CValue(0)) {
            frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion);
            Var(self, v_fxImpact) = 1;
        }
        frame.line(9);
        if (y > Global(gv_view_y).get() && y < Global(gv_view_yh).get() &&
            frame.call(fn_place_meeting, x, y, obj::o_water).truth()) {
            if (Var(self, v_bubbleCd).get() > CValue(0)) {
                Var(self, v_bubbleCd) -= 1;
            } else {
                frame.call(fn_scr_create_depth, x, y, 500, obj::o_fx_bubbles);
                Var(self, v_bubbleCd) = 8;
            }
        }
    }
    frame.line(17);
    if (frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_player).truth() &&
        ReadBuiltin(self, b_vspeed) > CValue(0.4))
        Builtin(self, b_vspeed) -= 0.1;
    frame.line(19);
    if (!gone && BelowTheView(self)) frame.call(fn_instance_destroy);
    frame.line(20);
    frame.call(fn_draw_self);
}

GameEvent g_create("objAttackIce", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objAttackIce", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
