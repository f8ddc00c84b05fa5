// Enemies that finish a move at their animation end: the split walker and v1
// end a turn and walk on, the clone ends its special move, and the mimic
// (o_enemy_loot) runs at the player once per animation, leaving fires.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Handles the create, step, draw and animation-end events of four enemy kinds, leaving most of the
// work to shared enemy scripts called through a ScriptFrame. Instance variables carry state from
// one event to the next: the animation-end handlers check which sprite is showing and put the
// normal one back, or run a move and raise a flag. A static registrar ties the handlers to object
// names during static initialization.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_turner_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_turner_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_turner_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

// The clone and the mimic get no step event below, so their step work runs from the draw event,
// ahead of drawing, and the picture shows the state just computed.
void StepAndDraw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_enemy_turner_drawn_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.line(2);
    frame.call(fn_scr_enemy_draw);
}

// The turn animation plays once; then the walker walks on.
void TurnEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemySplit_Other_7, self, other);
    frame.line(1);
    // Both tests are needed: with the flag alone, a turn requested during the walk cycle would be
    // cancelled at the end of that cycle, before the turning sprite had played.
    if (Var(self, v_spriteTurn).get() > CValue(0) && Builtin(self, b_sprite_index).get() == CValue(spr::walker_turning)) {
        frame.line(2);
        Var(self, v_sprite) = spr::walker_walking;
        Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
        Var(self, v_spriteTurn) = 0;
    }
}

void CloneEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyClone_Other_7, self, other);
    frame.line(1);
    if (Var(self, v_sprite).get() == CValue(spr::clone_pose)) Var(self, v_sprite) = spr::clone_normal;
}

void LootCreate(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_loot_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
    frame.line(2);
    Builtin(self, b_image_index) = 9;
}

void LootEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_loot_Other_7, self, other);
    frame.line(1);
    // The move script runs before animEnd is written, so it still sees the value left from
    // earlier.
    frame.call(fn_scr_enemy_move_loot);
    frame.line(2);
    Var(self, v_animEnd) = 1;
}

// Registering a separate step event for the clone or the mimic would step them twice a frame.
struct Registrar {
    Registrar() {
        for (const char* name : {"objEnemySplit", "o_enemy_v1"}) {
            GameEvent(name, EVENT_CREATE, 0, &Create);
            GameEvent(name, EVENT_STEP, EVENT_STEP_NORMAL, &Step);
            GameEvent(name, EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &TurnEnd);
            GameEvent(name, EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
        }
        GameEvent("objEnemyClone", EVENT_CREATE, 0, &Create);
        GameEvent("objEnemyClone", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &CloneEnd);
        GameEvent("objEnemyClone", EVENT_DRAW, EVENT_DRAW_NORMAL, &StepAndDraw);
        GameEvent("o_enemy_loot", EVENT_CREATE, 0, &LootCreate);
        GameEvent("o_enemy_loot", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &LootEnd);
        GameEvent("o_enemy_loot", EVENT_DRAW, EVENT_DRAW_NORMAL, &StepAndDraw);
    }
} g_registrar;

}  // namespace
