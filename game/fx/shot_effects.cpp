// The small effects enemy shots leave (the impact, object 762; the fizzle on
// an enemy, 229; the smoke puff, 793): each shows its sprite, if it has one,
// for a few frames and goes.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"

namespace {

// Frames an effect stays.
constexpr double kLife = 12;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_shot_effect_Create_0", self, other);
    frame.line(1);
    Builtin(self, b_alarm, 0) = kLife;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_shot_effect_Alarm_0", self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame("tsk_Object_shot_effect_Draw_0", self, other);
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
#undef SHOT_EFFECT

}  // namespace
