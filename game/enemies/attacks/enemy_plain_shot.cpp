// The plain enemy shots (objects 491, 492 and 494; the eye boss's emplacement
// shot, 495; the tank's lance, 496; the aimed boss shot, 498; the ark boss's
// volley shot, 506; the tech boss's shot, 508): they fly as they were
// fired (the tech boss's, which its shooter gives no motion, flies at the
// player from where it is made), hurt the player they meet by the shot damage
// and end there, at solid ground, when they stop, or outside the room, leaving
// an impact at a contact.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// The tech boss's shot: px a frame, and how far above the player's feet it aims.
constexpr double kAimedSpeed = 2;
constexpr double kAimAbove = 8;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_plain_shot_Create_0, self, other);
    frame.line(1);
    Var(self, v_iDestroy) = 0;
    frame.call(fn_scr_stop_init);
}

// The tech boss's shot sets out toward the player from where it is made.
void AimedCreate(ZMObjectBase* self, ZMObjectBase* other) {
    Create(self, other);
    ScriptFrame frame(fr_tsk_Object_obj_508_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_direction) = frame.call(fn_point_direction, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                            Global(gv_playerx).get(), Global(gv_playery).get() - CValue(kAimAbove));
    Builtin(self, b_speed) = kAimedSpeed;
    frame.call(fn_scr_stop_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_plain_shot_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    if (Attack_Frozen()) return;
    frame.line(3);
    if (ReadBuiltin(self, b_speed) != CValue(0)) Builtin(self, b_image_angle) = ReadBuiltin(self, b_direction);
    frame.line(4);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    const bool player = frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    const bool solid = frame.call(fn_place_meeting, x, y, obj::solid_ground).truth();
    if (player || solid) {
        frame.line(7);
        frame.call(fn_scr_create_depth, x, y, 100, obj::shot_impact);
        if (player) frame.call(fn_scr_hpup, -Global(gv_dmg_bullet).get());
        Var(self, v_iDestroy) = 1;
    }
    frame.line(11);
    if (ReadBuiltin(self, b_speed) == CValue(0) || frame.call(fn_scr_outofroom).truth()) Var(self, v_iDestroy) = 1;
    frame.line(12);
    if (Var(self, v_iDestroy).get() == CValue(1)) frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_plain_shot_Draw_0, self, other);
    frame.line(1);
    if (frame.call(fn_sprite_exists, ReadBuiltin(self, b_sprite_index)).truth()) frame.call(fn_draw_self);
}

#define PLAIN_SHOT_MADE(name, create)                                      \
    GameEvent g_create_##name(#name, EVENT_CREATE, 0, &create);            \
    GameEvent g_step_##name(#name, EVENT_STEP, EVENT_STEP_NORMAL, &Step);  \
    GameEvent g_draw_##name(#name, EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
#define PLAIN_SHOT(name) PLAIN_SHOT_MADE(name, Create)
PLAIN_SHOT(obj_491)
PLAIN_SHOT(obj_492)
PLAIN_SHOT(obj_494)
PLAIN_SHOT(obj_495)
PLAIN_SHOT(obj_496)
PLAIN_SHOT(obj_498)
PLAIN_SHOT(obj_506)
PLAIN_SHOT_MADE(obj_508, AimedCreate)
#undef PLAIN_SHOT
#undef PLAIN_SHOT_MADE

}  // namespace
