// obj_light_move: a dim shadow-casting light that glides between its home and
// a target point, or follows a path once one is given.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

// Moves the light in Draw: while tarMove is above 0 it glides to (tarX, tarY), back to (xx, yy),
// and so on, and tarSet tells which leg it is on. Create sets target and home alike to the
// starting place, so a glide has nowhere to go until the target is changed. xxx and yyy carry the
// fractional position from which the built-in x and y are rounded.
void PreCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_light_move_PreCreate_0, self, other);
    frame.line(1);
    frame.call(fn_event_inherited);
    frame.line(2);
    Var(self, v_light_initial_radius) = 160;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_light_move_Create_0, self, other);
    frame.line(1);
    frame.call(fn_event_inherited);
    frame.line(2);
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    Var(self, v_tarX) = x;
    Var(self, v_tarY) = y;
    Var(self, v_tarMove) = 0;
    Var(self, v_tarSet) = 0;
    Var(self, v_tarPath) = 0;
    Var(self, v_tarPathSet) = 0;
    frame.line(3);
    Var(self, v_xx) = x;
    Var(self, v_yy) = y;
    Var(self, v_xxx) = x;
    Var(self, v_yyy) = y;
}

// One frame of the glide towards (tx, ty); true on arrival.
bool Glide(ScriptFrame& frame, ZMObjectBase* self, const CValue& tx, const CValue& ty) {
    // Moves 1% of what is left, so the speed falls off: 100 pixels away gives 1, then 0.99, and
    // arrival after about 528 frames, when the rest is under half a pixel and rounding closes it.
    // The target should be a whole number, as a rounded x can equal no other.
    Var(self, v_xxx) = frame.call(fn_lerp, Var(self, v_xxx).get(), tx, 0.01);
    Var(self, v_yyy) = frame.call(fn_lerp, Var(self, v_yyy).get(), ty, 0.01);
    if (Builtin(self, b_x).get() != tx) Builtin(self, b_x) = frame.call(fn_round, Var(self, v_xxx).get());
    if (Builtin(self, b_y).get() != ty) Builtin(self, b_y) = frame.call(fn_round, Var(self, v_yyy).get());
    return Builtin(self, b_x).get() == tx && Builtin(self, b_y).get() == ty;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_light_move_Draw_0, self, other);
    frame.line(1);
    // The parent draws first, so a move made below shows from the next frame.
    frame.call(fn_event_inherited);
    frame.line(2);
    frame.call(fn_uls_set_light_alpha, Builtin(self, b_id).get(), 0.1);
    frame.line(3);
    if (Var(self, v_tarMove).get() > CValue(0)) {
        if (Var(self, v_tarSet).get() == CValue(0)) {
            if (Glide(frame, self, Var(self, v_tarX).get(), Var(self, v_tarY).get())) Var(self, v_tarSet) = 1;
        } else {
            if (Glide(frame, self, Var(self, v_xx).get(), Var(self, v_yy).get())) Var(self, v_tarSet) = 0;
        }
    }
    frame.line(4);
    // tarPathSet lets the path start once; a later change of tarPath has no effect until it is set
    // back to 0.
    if (Var(self, v_tarPathSet).get() == CValue(0) && frame.call(fn_path_exists, Var(self, v_tarPath).get()).truth()) {
        frame.call(fn_path_start, Var(self, v_tarPath).get(), 1, 1, false);
        Var(self, v_tarPathSet) = 1;
    }
}

GameEvent g_pre_create("obj_light_move", EVENT_PRE_CREATE, 0, &PreCreate);
GameEvent g_create("obj_light_move", EVENT_CREATE, 0, &Create);
GameEvent g_draw("obj_light_move", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
