// scr_enemy_platform: lets a walking enemy ride the moving platform it
// remembers and removes one stuck in a closed door; 1 when it carried the
// enemy in this step, else 0.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The variable names asked for every step, made once and kept for the
// program's life (a string value per call would allocate every step).
const CValue& PlatformName() {
    // The object is never deleted, so the reference stays valid even while other statics are
    // destroyed at program exit.
    static const CValue& name = *new CValue("platform");
    return name;
}
const CValue& MoveName() {
    static const CValue& name = *new CValue("move");
    return name;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_platform, self, other, argc, args);
    frame.line(1);
    CValue carried = 0;
    frame.line(2);
    // Without gravity or collisions, or for a boss, the call ends here and leaves v_myplatform and
    // v_antistuck as they were.
    if (!(Var(self, v_grav).get() > CValue(0) && Var(self, v_iamboss).get() == CValue(0) &&
          Var(self, v_collisions).get() > CValue(0)))
        return frame.ret(carried);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(3);
    if (Builtin(self, b_hspeed).get() + Builtin(self, b_vspeed).get() == CValue(0)) {
        // Both probes, one pixel to the left and one to the right, must hit a door. Touching a
        // door from one side only does not remove the enemy.
        if (frame.call(fn_place_meeting, x - CValue(1), y - CValue(1), obj::o_stage_door).truth() &&
            frame.call(fn_place_meeting, x + CValue(1), y - CValue(1), obj::o_stage_door).truth()) {
            frame.line(4);
            frame.call(fn_scr_debug_message,
                       CValue("ENEMY DOOR / TILT STUCK DESTROY: ") +
                           frame.call(fn_object_get_name, Builtin(self, b_object_index).get()));
            // There is no return here: the enemy is only marked, and the platform part below still
            // runs in this call.
            Var(self, v_hp) = 0;
            Var(self, v_iDestroy) = 1;
        }
    } else {
        frame.line(6);
        Var(self, v_antistuck) = 0;
    }
    frame.line(8);
    const CValue nearest = frame.call(fn_instance_nearest, x, y, obj::solid_ground);
    frame.line(9);
    const CValue block = Var(self, v_myplatform).get();
    // The remembered block is kept for as long as it exists, even when another solid comes nearer.
    // A new one is only stored here and first used on the next call, so this call returns 0. If no
    // solid exists, instance_nearest gives noone (-4), which fails the test above 0, and the next
    // call searches again.
    if (!(block > CValue(0)) || !frame.call(fn_scrInstanceExists, block).truth()) {
        Var(self, v_myplatform) = nearest;
        return frame.ret(carried);
    }
    frame.line(11);
    CValue blockY, blockH, blockV, platform, moving;
    // The block's values are copied into locals because the carry test needs them next to the
    // enemy's own position.
    for (ZMObjectBase* b : frame.with(block)) {
        blockY = Builtin(b, b_y).get();
        blockH = Builtin(b, b_hspeed).get();
        blockV = Builtin(b, b_vspeed).get();
        // A block that is not a platform may not carry the platform variables at all.
        platform = frame.call(fn_variable_instance_exists, block, PlatformName()).truth() ? Var(b, v_platform).get()
                                                                                          : CValue(0);
        moving = frame.call(fn_variable_instance_exists, block, MoveName()).truth() ? Var(b, v_move).get() : CValue(0);
    }
    // Carrying needs contact one pixel below, the enemy's origin higher than the block's, and both
    // platform variables above 0; plain ground fails on the variables, which then count as 0.
    if (frame.call(fn_place_meeting, x, y + CValue(1), block).truth() && y < blockY && platform > CValue(0) &&
        moving > CValue(0)) {
        frame.line(12);
        // Holds the enemy 8 pixels above the block's origin: a block at y 200 puts it at 192. This
        // happens even when the block stands still, but the result is then 0.
        Builtin(self, b_y) = blockY - CValue(8);
        if (blockH != CValue(0)) {
            Builtin(self, b_hspeed) = blockH;
            carried = 1;
        }
        // Tested after the horizontal speed so that it wins: a block moving on both axes gives the
        // enemy its vspeed and an hspeed of 0.
        if (blockV != CValue(0)) {
            Builtin(self, b_vspeed) = blockV;
            Builtin(self, b_hspeed) = 0;
            carried = 1;
        }
    }
    return frame.ret(carried);
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_platform, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_platform) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_platform", &Script);
GameGlobalScript g_file("scr_enemy_platform", 10, &FileInit);

}  // namespace
