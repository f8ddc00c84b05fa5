// o_enemy_eyeboss_shield: a shield piece circling the eye boss 32 px out, 2
// degrees a frame (its image_xscale gives the turn); it blows up once the eye
// is gone. Its frame runs in its Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

GameFunction fn_instance_exists("instance_exists");
GameFunction fn_instance_destroy("instance_destroy");
GameFunction fn_scr_create_depth("scr_create_depth");
GameFunction fn_lengthdir_x("lengthdir_x");
GameFunction fn_lengthdir_y("lengthdir_y");
GameFunction fn_draw_self("draw_self");
GameVariable v_dinc("dinc");
GameVariable v_dist("dist");
GameVariable v_tx("tx");
GameVariable v_ty("ty");
GameVariable v_stop("stop");
const BuiltinName b_x("x");
const BuiltinName b_y("y");
const BuiltinName b_image_speed("image_speed");
const BuiltinName b_image_xscale("image_xscale");

CValue V(ZMObjectBase* self, const GameVariable& v) { return Var(self, v).get(); }
CValue B(ZMObjectBase* self, const BuiltinName& b) { return Builtin(self, b).get(); }

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_eyeboss_shield_Create_0", self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_dinc) = 0;
    Var(self, v_dist) = 32;
    Var(self, v_tx) = B(self, b_x);
    Var(self, v_ty) = B(self, b_y);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_o_enemy_eyeboss_shield_Draw_0", self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    if (Global(v_stop).get() != CValue(0)) return;
    Var(self, v_dinc) += B(self, b_image_xscale) * CValue(2);
    frame.line(4);
    if (frame.call(fn_instance_exists, obj::o_enemy_eyeboss).truth()) {
        ZMObjectBase* const shield = self;  // the with below rewrites self
        for (ZMObjectBase* eye : frame.with(obj::o_enemy_eyeboss)) {
            Var(shield, v_tx) = B(eye, b_x);
            Var(shield, v_ty) = B(eye, b_y);
            break;
        }
    } else {
        frame.line(8);
        frame.call(fn_scr_create_depth, B(self, b_x), B(self, b_y), -400, obj::o_fx_explosion);
        frame.call(fn_instance_destroy);
    }
    frame.line(11);
    Builtin(self, b_x) = V(self, v_tx) + frame.call(fn_lengthdir_x, V(self, v_dist), V(self, v_dinc));
    Builtin(self, b_y) = V(self, v_ty) + frame.call(fn_lengthdir_y, V(self, v_dist), V(self, v_dinc));
}

GameEvent g_create("o_enemy_eyeboss_shield", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_eyeboss_shield", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
