// The enemy attack objects the bosses and table enemies make by index (the
// heavy attack, 101; the larva's spit, 268; the big bot's close
// pair, 404; the twin lasers, 500; the second shot, 501; the lobbed rocket, 512,
// and shot, 513): each stands where it was made or flies as it was given, lobs
// falling, hurts the player it meets by the shot damage and ends there, at solid
// ground while it flies, outside the room, or after its time standing.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// Frames an attack that does not move stays.
constexpr double kStandLife = 60;
// The fall of a lobbed attack, per step.
constexpr double kLobGravity = 0.3;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_attack_object_Create_0, self, other);
    frame.line(1);
    Var(self, v_iDestroy) = 0;
    Var(self, v_iStand) = kStandLife;
    frame.call(fn_scr_stop_init);
}

void LobCreate(ZMObjectBase* self, ZMObjectBase* other) {
    Create(self, other);
    ScriptFrame frame(fr_tsk_Object_enemy_attack_lob_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_gravity) = kLobGravity;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_attack_object_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    if (Attack_Frozen()) return;
    frame.line(3);
    const bool moving = ReadBuiltin(self, b_speed) != CValue(0);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const bool player = frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    const bool solid = moving && frame.call(fn_place_meeting, x, y, obj::solid_ground).truth();
    if (player || solid) {
        frame.line(7);
        frame.call(fn_scr_create_depth, x, y, 100, obj::shot_impact);
        if (player) frame.call(fn_scr_hpup, -Global(gv_dmg_bullet).get());
        Var(self, v_iDestroy) = 1;
    }
    frame.line(11);
    if (!moving) {
        Var(self, v_iStand) -= 1;
        if (Var(self, v_iStand).get() <= CValue(0)) Var(self, v_iDestroy) = 1;
    }
    if (frame.call(fn_scr_outofroom).truth()) Var(self, v_iDestroy) = 1;
    frame.line(15);
    if (Var(self, v_iDestroy).get() == CValue(1)) frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_attack_object_Draw_0, self, other);
    frame.line(1);
    if (frame.call(fn_sprite_exists, ReadBuiltin(self, b_sprite_index)).truth()) frame.call(fn_draw_self);
}

#define ATTACK_OBJECT(name, create)                                        \
    GameEvent g_create_##name(#name, EVENT_CREATE, 0, &create);            \
    GameEvent g_step_##name(#name, EVENT_STEP, EVENT_STEP_NORMAL, &Step);  \
    GameEvent g_draw_##name(#name, EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
ATTACK_OBJECT(obj_101, Create)
ATTACK_OBJECT(obj_268, Create)
ATTACK_OBJECT(obj_404, Create)
ATTACK_OBJECT(obj_500, Create)
ATTACK_OBJECT(obj_501, Create)
ATTACK_OBJECT(obj_512, LobCreate)
ATTACK_OBJECT(obj_513, LobCreate)
#undef ATTACK_OBJECT

}  // namespace
