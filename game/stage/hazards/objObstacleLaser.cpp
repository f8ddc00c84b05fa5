// objObstacleLaser: a laser that sweeps through the room once its stage flag
// is set: down from where it was placed or, after an entry from room 70, up
// from far below the room, hurting the player and draining psi on contact,
// with a warning sign while it rises towards the view. It removes itself
// once it has left the room.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_unlock.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// The room from which an entry makes the laser rise, and how far below the room it starts.
constexpr int32_t kRiseRoom = 70;
constexpr int kRiseDepth = 3444;
constexpr int kEdge = 32;
// The warning sign's row in the room.
constexpr int kSignY = 264;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objObstacleLaser_Create_0, self, other);
    frame.line(1);
    Var(self, v_mDir) = 0;
    Var(self, v_unlockid) = 1;
    Var(self, v_myAlpha) = 0;
    Builtin(self, b_image_speed) = 1;
    frame.line(5);
    if (Global(gv_stage_prev).get() == CValue(kRiseRoom)) {
        Builtin(self, b_y) += Builtin(self, b_room_height).get() + CValue(kRiseDepth);
        Var(self, v_mySpeed) = -2;
    } else {
        Var(self, v_mySpeed) = 2;
    }
    frame.line(10);
    Builtin(self, b_vspeed) = 0;
    Var(self, v_myLight) =
        frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 255);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objObstacleLaser_Step_0, self, other);
    frame.line(1);
    if (!(block_unlock_get(Var(self, v_unlockid).get()) > CValue(0))) return;
    frame.line(2);
    const CValue speed = Var(self, v_mySpeed).get();
    const CValue y = Builtin(self, b_y).get();
    if ((speed > CValue(0) && y > Builtin(self, b_room_height).get() + CValue(kEdge)) ||
        (speed <= CValue(0) && y < CValue(-kEdge))) {
        frame.call(fn_instance_destroy);
        return;
    }
    frame.line(5);
    if (Global(gv_stop).get() + Global(gv_loading).get() != CValue(0)) {
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_vspeed) = 0;
        Builtin(self, b_image_speed) = 0;
    } else {
        frame.line(10);
        if (speed > CValue(0) && y > CValue(0) && Var(self, v_mDir).get() != CValue(0))
            Builtin(self, b_hspeed) = Var(self, v_mDir).get();
        frame.line(11);
        if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), y, obj::o_player).truth()) {
            frame.call(fn_scr_hpup, -0.5);
            for (int i = 0; i < 4; ++i)
                if (Global(gv_player_psi).get() > CValue(0)) Global(gv_player_psi) -= 1;
        }
        frame.line(15);
        Builtin(self, b_vspeed) = speed;
        Builtin(self, b_image_speed) = 1;
    }
    frame.line(20);
    frame.call(fn_scr_light_step, Var(self, v_myLight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get());
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objObstacleLaser_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    if (Var(self, v_mySpeed).get() < CValue(0) && Builtin(self, b_vspeed).get() != CValue(0)) {
        const CValue y = Builtin(self, b_y).get();
        const CValue bottom = Global(gv_view_yh).get();
        if (y > bottom + CValue(64) && y < bottom + CValue(256)) {
            if (Var(self, v_myAlpha).get() < CValue(1)) Var(self, v_myAlpha) += 0.02;
        } else if (Var(self, v_myAlpha).get() > CValue(0)) {
            Var(self, v_myAlpha) -= 0.05;
        }
    }
    frame.line(10);
    if (Var(self, v_myAlpha).get() > CValue(0))
        frame.call(fn_draw_sprite_ext, spr::marker, -1, Builtin(self, b_x).get(), kSignY, 1, 1, 0, 16777215,
                   Var(self, v_myAlpha).get());
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objObstacleLaser_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_myLight).get());
}

GameEvent g_create("objObstacleLaser", EVENT_CREATE, 0, &Create);
GameEvent g_step("objObstacleLaser", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_draw("objObstacleLaser", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_destroy("objObstacleLaser", EVENT_DESTROY, 0, &Destroy);

}  // namespace
