// objDekoFlyaway: a perched critter that, once the player comes within
// 256 px while the game runs, flies straight up ever faster with its sound
// and is gone well above the view.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr double kReach = 256;
constexpr double kFlapSound = 97;
constexpr double kClimb = 0.01;
constexpr double kTopSpeed = 2;
constexpr double kGoneAbove = 80;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objDekoFlyaway_Create_0, self, other);
    frame.line(1);
    Var(self, v_iWait) = 1;
    Var(self, v_upSpeed) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objDekoFlyaway_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.line(2);
    if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(kReach) &&
        Global(gv_stop).get() + Global(gv_loading).get() == CValue(0))
        Var(self, v_iWait) = 0;
    frame.line(3);
    if (Var(self, v_iWait).get() != CValue(0)) {
        Builtin(self, b_vspeed) = 0;
    } else {
        frame.call(fn_scr_sfx, kFlapSound);
        if (Var(self, v_upSpeed).get() < CValue(kTopSpeed)) Var(self, v_upSpeed) += kClimb;
        Builtin(self, b_vspeed) = -Var(self, v_upSpeed).get();
    }
    frame.line(4);
    if (Builtin(self, b_y).get() < Global(gv_view_y).get() - CValue(kGoneAbove)) frame.call(fn_instance_destroy);
}

GameEvent g_create("objDekoFlyaway", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objDekoFlyaway", EVENT_DRAW, 0, &Draw);

}  // namespace
