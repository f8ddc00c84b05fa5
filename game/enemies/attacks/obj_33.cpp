// Object 33, the side attack of the crawler, the purple boss, the Enigma and the
// bot boss: a ball made where its maker stands that drops to the ground and,
// once it lands, runs along it toward the side the player is on. It hurts the
// player it meets by the shot damage and ends there, at a wall ahead, outside
// the room or when its time runs out.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

constexpr double kLife = 300;     // frames the attack lives at most
constexpr double kFall = 0.2;     // px a frame its fall speeds up by
constexpr double kFallMax = 4;    // px a frame it falls at most
constexpr double kRunSpeed = 2;   // px a frame it runs along the ground

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_33_Create_0, self, other);
    frame.line(1);
    Var(self, v_iDestroy) = 0;
    Var(self, v_iLife) = kLife;
    Var(self, v_landed) = 0;
    frame.call(fn_scr_stop_init);
}

// Falls until the ground is under it; on landing it turns toward the player.
void Fall(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    if (Builtin(self, b_vspeed).get() < CValue(kFallMax)) Builtin(self, b_vspeed) += kFall;
    const CValue x = Builtin(self, b_x).get();
    const CValue below = Builtin(self, b_y).get() + Builtin(self, b_vspeed).get();
    if (!frame.call(fn_place_meeting, x, below, obj::solid_ground).truth()) return;
    frame.line(13);
    Builtin(self, b_vspeed) = 0;
    if (Var(self, v_landed).get() != CValue(0)) return;
    Var(self, v_landed) = 1;
    Builtin(self, b_hspeed) = Global(gv_playerx).get() < x ? -kRunSpeed : kRunSpeed;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_33_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    if (Attack_Frozen()) return;
    frame.line(3);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const bool player = frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    const bool wall = frame.call(fn_place_meeting, x + Builtin(self, b_hspeed).get(), y, obj::solid_ground).truth() &&
                      Var(self, v_landed).get() != CValue(0);
    if (player || wall) {
        frame.line(6);
        frame.call(fn_scr_create_depth, x, y, 100, obj::shot_impact);
        if (player) frame.call(fn_scr_hpup, -Global(gv_dmg_bullet).get());
        Var(self, v_iDestroy) = 1;
    }
    Fall(frame, self);
    frame.line(20);
    Var(self, v_iLife) -= 1;
    if (Var(self, v_iLife).get() <= CValue(0) || frame.call(fn_scr_outofroom).truth()) Var(self, v_iDestroy) = 1;
    frame.line(22);
    if (Var(self, v_iDestroy).get() == CValue(1)) frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_obj_33_Draw_0, self, other);
    frame.line(1);
    if (frame.call(fn_sprite_exists, ReadBuiltin(self, b_sprite_index)).truth()) frame.call(fn_draw_self);
}

GameEvent g_create("obj_33", EVENT_CREATE, 0, &Create);
GameEvent g_step("obj_33", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("obj_33", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
