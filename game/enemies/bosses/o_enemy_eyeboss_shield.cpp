// o_enemy_eyeboss_shield: a shield piece circling the eye boss 32 px out, 2
// degrees a frame (its image_xscale gives the turn); it blows up once the eye
// is gone. Its frame runs in its Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_eyeboss_shield_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Var(self, v_dinc) = 0;
    Var(self, v_dist) = 32;
    Var(self, v_tx) = ReadBuiltin(self, b_x);
    Var(self, v_ty) = ReadBuiltin(self, b_y);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_eyeboss_shield_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    if (Global(gv_stop).get() != CValue(0)) return;
    Var(self, v_dinc) += ReadBuiltin(self, b_image_xscale) * CValue(2);
    frame.line(4);
    if (frame.call(fn_instance_exists, obj::o_enemy_eyeboss).truth()) {
        ZMObjectBase* const shield = self;  // the with below rewrites self
        for (ZMObjectBase* eye : frame.with(obj::o_enemy_eyeboss)) {
            Var(shield, v_tx) = ReadBuiltin(eye, b_x);
            Var(shield, v_ty) = ReadBuiltin(eye, b_y);
            break;
        }
    } else {
        frame.line(8);
        frame.call(fn_scr_create_depth, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), -400, obj::o_fx_explosion);
        frame.call(fn_instance_destroy);
    }
    frame.line(11);
    Builtin(self, b_x) = ReadVar(self, v_tx) + frame.call(fn_lengthdir_x, ReadVar(self, v_dist), ReadVar(self, v_dinc));
    Builtin(self, b_y) = ReadVar(self, v_ty) + frame.call(fn_lengthdir_y, ReadVar(self, v_dist), ReadVar(self, v_dinc));
}

GameEvent g_create("o_enemy_eyeboss_shield", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_enemy_eyeboss_shield", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
