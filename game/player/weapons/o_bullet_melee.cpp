// o_bullet_melee: the swing of the Crusher (weapon 10); it stays at the gun and
// ends when its animation has played once.
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/player/weapons/one_pass_shot.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    OnePassShot_Create(self, other, "tsk_Object_o_bullet_melee_Create_0", 112);
}
void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    OnePassShot_Destroy(self, other, "tsk_Object_o_bullet_melee_Destroy_0");
}
void Step(ZMObjectBase* self, ZMObjectBase* other) { OnePassShot_Step(self, other, "tsk_Object_o_bullet_melee_Step_0"); }
void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    OnePassShot_AnimationEnd(self, other, "tsk_Object_o_bullet_melee_Other_7");
}

GameEvent g_create("o_bullet_melee", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_bullet_melee", EVENT_DESTROY, 0, &Destroy);
GameEvent g_step("o_bullet_melee", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_animationend("o_bullet_melee", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
