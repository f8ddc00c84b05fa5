// The removal of blocks: the block found on a ladder, the removal sequence of
// a block whose iDestroy is set (edges, platform hand-over, light, sound,
// explosion, collision instance, unlock), the blocks that give way to an arrival,
// and the container lost below the room.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_step.h"
#include "game/stage/block_unlock.h"
#include "game/stage/folder_names.h"

namespace {

// Blocks go in two stages: a test sets iDestroy, and block_removal later turns that flag into the
// clean-up and the destroy call. block_ladder_removal only sets the flag, so it relies on
// block_removal running after it. block_give_way_to_arrival does both at once for each block that
// qualifies, and block_lost_container skips the flag and its effects.
constexpr int kFxDepth = 820;
constexpr int kExplosionDepth = 200;

bool Is(ZMObjectBase* self, int32_t object) { return Builtin(self, b_object_index).get() == CValue(object); }
CValue X(ZMObjectBase* self) { return Builtin(self, b_x).get(); }
CValue Y(ZMObjectBase* self) { return Builtin(self, b_y).get(); }

}  // namespace

void block_ladder_removal(ScriptFrame& frame, ZMObjectBase* self) {
    if (!(Var(self, v_ladderkill).get() > CValue(0)) ||
        !frame.call(fn_place_meeting, X(self), Y(self), obj::o_stage_ladder).truth())
        return;
    frame.call(fn_scr_create_depth, X(self), Y(self), kFxDepth, obj::pickup_burst);
    for (int i = 0; i < 4; ++i) frame.call(fn_scr_create_depth, X(self), Y(self), kFxDepth, obj::o_fx_parts);
    Var(self, v_iDestroy) = 1;
}

void block_give_way_to_arrival(ScriptFrame& frame) {
    for (ZMObjectBase* block : frame.with(obj::obj_184)) {
        // Not every solid is a block with the blocks' variables.
        if (!frame.call(fn_place_meeting, X(block), Y(block), obj::o_player_creator).truth() ||
            !frame.call(fn_variable_instance_exists, Builtin(block, b_id).get(), "creatorKill").truth() ||
            !(Var(block, v_creatorKill).get() > CValue(0)))
            continue;
        Var(block, v_iDestroy) = 1;
        block_removal(frame, block);
    }
}

void block_removal(ScriptFrame& frame, ZMObjectBase* self) {
    // A zapfen stays even with iDestroy set; when broken it is made to fall instead.
    if (!(Var(self, v_iDestroy).get() > CValue(0)) || Is(self, obj::o_block_zapfen)) return;
    frame.line(200);
    if (Var(self, v_autoedgeVar).get() > CValue(0)) Global(gv_autoedge) = 1;
    // The block that holds the platform claim gives it back, or the global would keep its value
    // after the block is gone.
    if (Var(self, v_canPlatformSet).get() != CValue(0)) {
        Global(gv_canPlatform) = 0;
        Var(self, v_canPlatformSet) = 0;
    }
    frame.line(205);
    // -1 stands for no light.
    if (Var(self, v_mylight).get() != CValue(-1)) frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    frame.line(207);
    if (Is(self, obj::o_blockgrid16)) frame.call(fn_scr_sfx, snd::snd_83);
    if (Is(self, obj::o_blocksnow16)) frame.call(fn_scr_sfx, snd::snd_96);
    frame.line(209);
    // A block that reaches a conveyor's end has explosion 0 and so goes without this blast.
    if (Var(self, v_oov).get() == CValue(0) && Var(self, v_explosion).get() > CValue(0))
        frame.call(fn_scr_create_depth, X(self), Y(self), kExplosionDepth, obj::o_fx_explosion);
    frame.line(211);
    const CValue collider = Var(self, v_platform_noplayer).get();
    // The collision instance may already be gone, hence the second test.
    if (collider != CValue(-1) && frame.call(fn_scrInstanceExists, collider).truth()) frame.call(fn_instance_destroy, collider);
    frame.line(213);
    const CValue unlockid = Var(self, v_unlockid).get();
    // Id 0 means nothing to unlock; the sound and the record come only while the stored state is
    // 0.
    if (unlockid != CValue(0) && block_unlock_get(unlockid) == CValue(0)) {
        frame.call(fn_scr_sfx, snd::snd_36);
        block_unlock_set(frame, unlockid);
    }
    frame.line(218);
    // Comes last, as the steps above still read the block's variables.
    frame.call(fn_scr_destroy);
}

void block_lost_container(ScriptFrame& frame, ZMObjectBase* self) {
    // In a room 480 high this acts below 580, while block_fall_out flags blocks from below 544.
    if (Is(self, obj::o_block_16161) && Y(self) > Builtin(self, b_room_height).get() + CValue(100))
        frame.call(fn_instance_destroy);
}
