// The spear and the face: enemies of the core that end their turning
// animation themselves, going back to their normal sprite; the face then
// waits 90 frames before it may turn again.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The frames the face waits after a turn.
constexpr double kFaceWait = 90;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemySpear_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_init);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemySpear_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemySpear_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_draw);
}

// Ends a turn that is showing its turning sprite; true when it did.
bool TurnEnd(ScriptFrame& frame, ZMObjectBase* self, double walk) {
    frame.line(1);
    if (!(Var(self, v_spriteTurn).get() > CValue(0) &&
          Builtin(self, b_sprite_index).get() == Var(self, v_spriteTurnAnim).get()))
        return false;
    frame.line(2);
    Var(self, v_sprite) = walk;
    Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
    frame.line(3);
    frame.call(fn_scr_debug_message, CValue("ENEMY FACE TURN END: ") + frame.call(fn_string, Var(self, v_dir).get()) +
                                         CValue(" ") + frame.call(fn_string, Builtin(self, b_image_xscale).get()) +
                                         CValue(" / ") +
                                         frame.call(fn_string, Var(self, v_spriteOrientation).get()));
    return true;
}

void SpearEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemySpear_Other_7, self, other);
    if (TurnEnd(frame, self, spr::skewer_turning)) Var(self, v_spriteTurn) = 0;
}

void FaceEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objEnemyFace_Other_7, self, other);
    if (!TurnEnd(frame, self, spr::burner_turning)) return;
    frame.line(4);
    Var(self, v_change_cd) = kFaceWait;
    Var(self, v_spriteTurn) = 0;
}

struct Registrar {
    Registrar() {
        for (const char* name : {"objEnemySpear", "objEnemyFace"}) {
            GameEvent(name, EVENT_CREATE, 0, &Create);
            GameEvent(name, EVENT_STEP, EVENT_STEP_NORMAL, &Step);
            GameEvent(name, EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
        }
        GameEvent("objEnemySpear", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &SpearEnd);
        GameEvent("objEnemyFace", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &FaceEnd);
    }
} g_registrar;

}  // namespace
