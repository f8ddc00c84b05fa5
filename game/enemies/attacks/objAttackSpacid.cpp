// objAttackSpacid: the acid missile, a homing missile with a green light and
// a slow launch in a random direction. On the player it costs 16 hit points
// and poisons: 2 more poison, plus one for each of hard mode and hardcore.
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
    frame.line(23);
    // Straight onto the poison counter, past the damage-over-time rule's cap.
    Global(gv_player_poison) += (CValue(2) + Global(gv_hardmode).get()) + Global(gv_hardcore).get();
    frame.line(24);
    Var(self, v_iDestroy) = 1;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackSpacid_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_init);
    frame.line(2);
    frame.call(fn_scr_enemy_init);
    HomingMissile_Create(frame, self, 65280, 1, frame.call(fn_irandom, 280));
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackSpacid_Draw_0, self, other);
    HomingMissile_Draw(frame, self, &OnPlayer);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackSpacid_Destroy_0, self, other);
    HomingMissile_Destroy(frame, self);
}

GameEvent g_create("objAttackSpacid", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objAttackSpacid", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_destroy("objAttackSpacid", EVENT_DESTROY, 0, &Destroy);

}  // namespace
