// objAttackHoming: the homing missile. Launched at speed 2, it curves in on
// the player from a heading to the right (to the left when its thrower
// mirrors it), with a red light. It ends in a blast on a block, on the
// player (16 hit points), when the player is gone or at the second frame the
// player's shots touch it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/homing_missile.h"

namespace {

void OnPlayer(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(22);
    frame.call(fn_scr_hpup, -16);
    Var(self, v_iDestroy) = 1;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackHoming_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_init);
    frame.line(2);
    frame.call(fn_scr_enemy_init);
    const CValue direction = frame.call(fn_point_direction, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                        Global(gv_playerx).get(), Global(gv_playery).get() - CValue(12));
    HomingMissile_Create(frame, self, 255, 2, direction);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackHoming_Draw_0, self, other);
    HomingMissile_Draw(frame, self, &OnPlayer);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackHoming_Destroy_0, self, other);
    HomingMissile_Destroy(frame, self);
}

GameEvent g_create("objAttackHoming", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objAttackHoming", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_destroy("objAttackHoming", EVENT_DESTROY, 0, &Destroy);

}  // namespace
