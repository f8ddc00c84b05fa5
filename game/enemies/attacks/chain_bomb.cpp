// The chain bombs' shared set-up and burst (see chain_bomb.h).
#include "game/builtin_names.h"
#include "game/enemies/attacks/chain_bomb.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/attack_common.h"
#include "game/enemies/attacks/enemy_blast.h"
#include "game/enemies/attacks/folder_names.h"

void ChainBomb_Create(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(1);
    Builtin(self, b_gravity) = Global(gv_grav).get();
    Var(self, v_explode) = 0;
    frame.call(fn_scr_stop_init);
}

bool ChainBomb_Burst(ScriptFrame& frame, ZMObjectBase* self, void (*pieces)(ScriptFrame&, ZMObjectBase*)) {
    // Tested before anything else, so a frozen bomb is neither dropped nor set off.
    if (Attack_Frozen()) return false;
    // A bomb that falls or flies on far past the room is dropped without a burst.
    if (Attack_DropWhenLost(frame, self, 0)) return true;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(5);
    if (frame.call(fn_place_meeting, x, y, obj::o_player).truth() ||
        frame.call(fn_place_meeting, x, y, obj::solid_ground).truth())
        Var(self, v_explode) = 1;
    frame.line(7);
    // The flag persists on the instance, so a bomb whose explode is already 1 bursts without a
    // touch, and a touch found above bursts it in this same call.
    if (Var(self, v_explode).get() != CValue(1)) return false;
    EnemyBlast_Create(frame, x, y, -400);
    frame.line(9);
    // A null callback means the bomb leaves only its blast. The pieces are thrown before the bomb
    // is destroyed because ChainBomb_Throw reads its position and depth.
    if (pieces) pieces(frame, self);
    frame.line(14);
    frame.call(fn_instance_destroy);
    return true;
}

void ChainBomb_Throw(ScriptFrame& frame, ZMObjectBase* self, int32_t object, double hspeed, double vspeed) {
    const CValue piece = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                    Builtin(self, b_depth).get(), object);
    // The speeds are set once the piece exists, after its create event, so they replace any that
    // event gave it.
    for (ZMObjectBase* p : frame.with(piece)) {
        Builtin(p, b_hspeed) = hspeed;
        Builtin(p, b_vspeed) = vspeed;
    }
}
