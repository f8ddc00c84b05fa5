// The small effects shots and bodies leave (the enemy shot's impact, object
// 762; its fizzle on an enemy, 229; its smoke puff, 793; the spawn flash, 20;
// the beam-end marker, 517; the followed shot's end, 518; the laser trail,
// 614; the player shot's end, 737; the burst where something is taken or
// vanishes, 751; the boss finish, 789; the fist's slam impact, 791; the lava
// splash, 792; the shield break, 787, while which the shield stays down; the
// flash at the player as a boss fight starts, 234): each
// shows its sprite, if it has one, for a few frames and goes.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Frames an effect stays.
constexpr double kLife = 12;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_shot_effect_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_alarm, 0) = kLife;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_shot_effect_Alarm_0, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_shot_effect_Draw_0, self, other);
    frame.line(1);
    if (frame.call(fn_sprite_exists, Builtin(self, b_sprite_index).get()).truth()) frame.call(fn_draw_self);
}

#define SHOT_EFFECT(name)                                                 \
    GameEvent g_create_##name(#name, EVENT_CREATE, 0, &Create);           \
    GameEvent g_alarm_##name(#name, EVENT_ALARM, 0, &Alarm0);             \
    GameEvent g_draw_##name(#name, EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
SHOT_EFFECT(obj_762)
SHOT_EFFECT(obj_229)
SHOT_EFFECT(obj_793)
SHOT_EFFECT(obj_20)
SHOT_EFFECT(obj_517)
SHOT_EFFECT(obj_518)
SHOT_EFFECT(obj_614)
SHOT_EFFECT(obj_737)
SHOT_EFFECT(obj_751)
SHOT_EFFECT(obj_789)
SHOT_EFFECT(obj_791)
SHOT_EFFECT(obj_792)
SHOT_EFFECT(obj_787)
SHOT_EFFECT(obj_234)
#undef SHOT_EFFECT

}  // namespace
