// The grenades' shared set-up and step (see grenade.h).
#include "game/builtin_names.h"
#include "game/enemies/attacks/folder_names.h"
#include "game/enemies/attacks/grenade.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/enemies/attacks/enemy_blast.h"

// Sets a grenade going and runs its step around a contact rule the caller passes in. The rule, or
// Grenade_KnockBack and Grenade_Explode called from it, only raises iDestroy; Grenade_Step looks
// at that flag once the rule has returned and then removes light and grenade together.
// Grenade_Create must come first, because the step reads both iDestroy and mylight.
void Grenade_Create(ScriptFrame& frame, ZMObjectBase* self, double colour, bool soundFirst) {
    frame.line(1);
    Builtin(self, b_gravity) = 0.4;
    Builtin(self, b_image_speed) = 0.2;
    Builtin(self, b_image_index) = 0;
    frame.line(4);
    if (soundFirst) frame.call(fn_scr_sfx, 105);
    frame.line(5);
    Var(self, v_iDestroy) = 0;
    frame.call(fn_scr_stop_init);
    frame.line(7);
    if (!soundFirst) frame.call(fn_scr_sfx, 105);
    frame.line(8);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::beam_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, colour);
}

void Grenade_Step(ScriptFrame& frame, ZMObjectBase* self, void (*rule)(ScriptFrame&, ZMObjectBase*)) {
    frame.line(1);
    frame.call(fn_scr_stop_handling);
    frame.line(2);
    Attack_StepLight(frame, Var(self, v_mylight).get(), Builtin(self, b_x).get(), Builtin(self, b_y).get());
    rule(frame, self);
    frame.line(20);
    if (Var(self, v_iDestroy).get() > CValue(0)) {
        Attack_DestroyLight(frame, Var(self, v_mylight).get());
        frame.call(fn_instance_destroy);
        // Leaves before the edge check, which would otherwise handle a grenade and a light that
        // have just been destroyed.
        return;
    }
    // A grenade that flies on past the room's edge is dropped quietly.
    Attack_DropWhenLost(frame, self, Var(self, v_mylight).get());
}

void Grenade_KnockBack(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue back = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0,
                                   obj::knocked_back_grenade);
    // Taken from this grenade before the loop, which writes to the new one: an hspeed of 3 becomes
    // -3, while vspeed -5 sends it upwards, as y grows downwards.
    const CValue hspeed = Builtin(self, b_hspeed).get() * CValue(-1);
    for (ZMObjectBase* g : frame.with(back)) {
        Builtin(g, b_vspeed) = -5;
        Builtin(g, b_hspeed) = hspeed;
    }
    frame.call(fn_scr_sfx, 70);
    // The old grenade still exists until the step reads this flag, so for the rest of the rule
    // both are present.
    Var(self, v_iDestroy) = 1;
}

void Grenade_Explode(ScriptFrame& frame, ZMObjectBase* self, int32_t blast, double depth, int32_t extra) {
    Builtin(self, b_vspeed) = 0;
    Builtin(self, b_hspeed) = 0;
    Builtin(self, b_gravity) = 0;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue made = frame.call(fn_scr_create_depth, x, y, depth, blast);
    // Only the quiet damaging blast is passed to EnemyBlast_Mark; other blasts are left as
    // created.
    if (blast == obj::o_fx_explosion_dmg_quiet) EnemyBlast_Mark(frame, made);
    // Any negative value means no second object, as asset indices start at 0.
    if (extra >= 0) frame.call(fn_scr_create_depth, x, y, depth, extra);
    Var(self, v_iDestroy) = 1;
}
