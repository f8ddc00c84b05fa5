// scr_block_step: a block's per-frame behaviour. Resting blocks take a full
// step every fourth frame, active ones every frame; still blocks out of view
// only watch for the view. Moving blocks travel once their unlock is set,
// unlocked blocks vanish, crumbling blocks give way under the player, and
// one-way platforms let the player pass from below and drop through.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_step.h"
#include "game/stage/block_unlock.h"
#include "game/stage/folder_names.h"

namespace {

// The light of a moving block: aqua.
constexpr int kAqua = 16776960;
// The fire-mode class of a weapon that breaks platforms it fires through.
constexpr int kPiercingClass = 3;

// Inline: every block in view asks it each frame, and a call costs more
// than the compare. The helpers marked flatten run for every block in view
// too: the reads and compares they are made of are inlined into them.
[[gnu::always_inline]] inline bool Is(ZMObjectBase* self, int32_t object) {
    return Builtin(self, b_object_index).get() == CValue(object);
}
CValue X(ZMObjectBase* self) { return Builtin(self, b_x).get(); }
CValue Y(ZMObjectBase* self) { return Builtin(self, b_y).get(); }

bool PlayerAbove(ScriptFrame& frame, ZMObjectBase* self, double dy) {
    return frame.call(fn_place_meeting, X(self), Y(self) - CValue(dy), obj::o_player).truth();
}

bool NoCameraPan() { return Global(gv_stage_camx).get() + Global(gv_stage_camy).get() == CValue(0); }

// The light, the anchors, the sprite and the travel of a moving block.
void MovingBlock(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    if (Var(self, v_mylight).get() == CValue(-1))
        Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, X(self), Y(self), 1, kAqua);
    else
        frame.call(fn_scr_light_step, Var(self, v_mylight).get(), X(self), Y(self));
    frame.line(44);
    frame.call(fn_scr_block_movepath);
    frame.line(45);
    const CValue sprite = Var(self, v_sprite).get();
    if (sprite != CValue(spr::spr_143) && sprite != CValue(spr::spr_144) && sprite != CValue(spr::spr_145)) {
        if (Var(self, v_noplatform).get() > CValue(0)) {
            Var(self, v_sprite) = spr::spr_147;
            Var(self, v_anim) = 0;
        } else if (Builtin(self, b_room).get() == CValue(rm::rm_stage_wasteland)) {
            Var(self, v_sprite) = spr::spr_146;
            Var(self, v_anim) = 0;
        } else {
            Var(self, v_sprite) = spr::spr_144;
            Var(self, v_anim) = 1;
        }
    }
    frame.line(55);
    if (Var(self, v_wait).get() != CValue(0)) {
        frame.line(56);
        if (PlayerAbove(frame, self, 1)) Var(self, v_wait) = 0;
        return;
    }
    const CValue unlockid = Var(self, v_unlockid).get();
    const bool unlocked = block_unlock_get(unlockid) > CValue(0);
    if (unlockid != CValue(0) && !unlocked) return;
    frame.line(60);
    if (Var(self, v_setOnce).get() == CValue(0)) {
        if (Var(self, v_move).get() == CValue(1)) Var(self, v_hdir) = Var(self, v_dir).get();
        if (Var(self, v_move).get() == CValue(2)) Var(self, v_vdir) = Var(self, v_dir).get();
        Var(self, v_setOnce) = 1;
    }
    frame.line(64);
    if (unlockid != CValue(0) && Var(self, v_showUnlock).get() == CValue(1) && unlocked) {
        frame.call(fn_scr_camove);
        Var(self, v_showUnlock) = 0;
    }
    frame.line(68);
    if (NoCameraPan()) {
        const CValue move = Var(self, v_move).get();
        if (move == CValue(1) || move == CValue(3)) frame.call(fn_scr_move_dist);
        if (move == CValue(2) || move == CValue(3)) frame.call(fn_scr_move_updown);
    } else {
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_vspeed) = 0;
    }
}

// A still block tied to an unlock goes once the unlock is set (switches stay).
void UnlockRemoval(ZMObjectBase* self) {
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid == CValue(0) || !(block_unlock_get(unlockid) > CValue(0)) || Is(self, obj::o_block_1616_switch))
        return;
    Var(self, v_destroyable) = 1;
    Var(self, v_hp) = 0;
    Var(self, v_iDestroy) = 1;
}

// A crumbling block runs its animation once the player stands on it and goes
// after frame 16.
void Crumbling(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(80);
    if (Var(self, v_fall).get() != CValue(1) || Is(self, obj::o_block_zapfen)) return;
    if (PlayerAbove(frame, self, 2)) Builtin(self, b_image_speed) = 1;
    if (Builtin(self, b_image_index).get() > CValue(16)) Var(self, v_iDestroy) = 1;
}

// The collision instance of a platform: made once, then kept on the block.
void PlatformCollider(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(90);
    const CValue existing = Var(self, v_platform_noplayer).get();
    if (existing != CValue(-1)) {
        for (ZMObjectBase* p : frame.with(existing)) {
            Builtin(p, b_x) = X(self);
            Builtin(p, b_y) = Y(self);
        }
        return;
    }
    int32_t object = obj::second_ground;
    if (Builtin(self, b_sprite_width).get() == CValue(16)) object = obj::platform_collider_single;
    if (Builtin(self, b_sprite_width).get() == CValue(32) || Builtin(self, b_sprite_index).get() == CValue(spr::spr_89))
        object = obj::platform_collider_double;
    const CValue made = frame.call(fn_scr_create_depth, X(self), Y(self), 100, object);
    Var(self, v_platform_noplayer) = made;
    for (ZMObjectBase* p : frame.with(made)) {
        Builtin(p, b_image_xscale) = Builtin(self, b_image_xscale).get();
        Builtin(p, b_image_yscale) = Builtin(self, b_image_yscale).get();
        Builtin(p, b_image_angle) = Builtin(self, b_image_angle).get();
    }
}

// A one-way platform: solid from above, passable from below and while the
// player drops through it.
void Platform(ScriptFrame& frame, ZMObjectBase* self, bool& damage) {
    PlatformCollider(frame, self);
    frame.line(100);
    if (!(Global(gv_player_exists).get() > CValue(0))) return;
    Builtin(self, b_sprite_index) = -1;
    frame.line(102);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    const CValue reach = Var(self, v_spw).get() * CValue(0.5) * Builtin(self, b_image_xscale).get() + CValue(16);
    const bool near = px > X(self) - reach && px < X(self) + reach && py - CValue(14) < Y(self) + CValue(48) &&
                      py - CValue(14) > Y(self) - CValue(24);
    frame.line(105);
    if (PlayerAbove(frame, self, 4)) {
        Var(self, v_onplatform) = 1.1;
        for (ZMObjectBase* player : frame.with(obj::o_player)) Var(player, v_onplatform) = 1.1;
    } else {
        Var(self, v_onplatform) = 0;
    }
    frame.line(110);
    if (Global(gv_move_jump_press).get() + Global(gv_move_down).get() == CValue(2) && near) Var(self, v_moju) = 12;
    if (Var(self, v_moju).get() > CValue(0)) Var(self, v_moju) -= 1;
    frame.line(112);
    const bool under = frame.call(fn_round, py) > Y(self) - CValue(6) && near;
    if (under || Var(self, v_moju).get() > CValue(0)) {
        frame.line(114);
        Builtin(self, b_mask_index) = spr::no_collision_mask;
        if (Var(self, v_destroyable).get() > CValue(0) &&
            frame.call(fn_scrGetWeaponFiremode, frame.call(fn_scrGetWeapon, 2)) == CValue(kPiercingClass) &&
            Global(gv_player_fire).get() > CValue(0))
            damage = true;
    } else {
        frame.line(118);
        Builtin(self, b_mask_index) = Var(self, v_sprite).get();
    }
}

// A ramp's placement becomes its frame; it is then drawn unrotated.
void RampOrientation(ZMObjectBase* self) {
    if (Var(self, v_setbloc).get() != CValue(1)) return;
    const CValue sx = Builtin(self, b_image_xscale).get();
    const CValue sy = Builtin(self, b_image_yscale).get();
    const CValue angle = Builtin(self, b_image_angle).get();
    if (sx > CValue(0) && sy < CValue(0)) Builtin(self, b_image_index) = 1;
    if (sx < CValue(0) && sy < CValue(0)) Builtin(self, b_image_index) = 2;
    if (sx < CValue(0) && sy > CValue(0)) Builtin(self, b_image_index) = 3;
    if (angle == CValue(90)) Builtin(self, b_image_index) = 3;
    if (angle == CValue(180)) Builtin(self, b_image_index) = 2;
    if (angle == CValue(270)) Builtin(self, b_image_index) = 1;
    Builtin(self, b_image_angle) = 0;
    Builtin(self, b_image_xscale) = 1;
    Builtin(self, b_image_yscale) = 1;
    Var(self, v_setbloc) = 0;
}

// A resting block that nothing threatens goes back to one full step in four.
void RestTest(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(130);
    const bool active = Var(self, v_bottom).get() == CValue(0) || Var(self, v_falling).get() != CValue(0) ||
                        Builtin(self, b_vspeed).get() != CValue(0);
    const bool pending = Var(self, v_destroyable).get() != CValue(0) &&
                         frame.call(fn_instance_exists, obj::player_shot_parent).truth();
    if (!active && Var(self, v_platform).get() == CValue(0) && Var(self, v_roll).get() == CValue(0) && !pending)
        Var(self, v_twoStep) = 0;
}

void FullStep(ScriptFrame& frame, ZMObjectBase* self) {
    bool damage = false;
    frame.line(10);
    block_creator_overlap(frame, self);
    frame.line(11);
    const bool active = Var(self, v_oov).get() == CValue(0) || Var(self, v_platform).get() == CValue(1) ||
                        Is(self, obj::o_block_16161) || Is(self, obj::o_block_woodbox);
    if (active) {
        frame.line(12);
        frame.call(fn_scr_stop_handling);
        block_fall_out(frame, self);
        frame.line(14);
        block_melt(frame, self);
        frame.line(15);
        if (Var(self, v_move).get() > CValue(0) && Var(self, v_noplatform).get() == CValue(0))
            Var(self, v_platform) = 1;
        frame.line(17);
        CValue stop = Global(gv_stop).get();
        if (Var(self, v_platform).get() > CValue(0) && Global(gv_stoptime).get() != CValue(0)) stop = 0;
        if (stop + Global(gv_loading).get() == CValue(0)) {
            frame.line(20);
            frame.call(fn_scr_block_water);
            if (Var(self, v_move).get() > CValue(0))
                MovingBlock(frame, self);
            else
                UnlockRemoval(self);
            Crumbling(frame, self);
            if (Var(self, v_platform).get() == CValue(1)) Platform(frame, self, damage);
            frame.line(26);
            block_damage_and_fall(frame, self, damage);
            frame.line(27);
            RampOrientation(self);
        }
        frame.line(29);
        block_ladder_removal(frame, self);
        frame.line(30);
        block_removal(frame, self);
        frame.line(31);
        block_creator_removal(frame, self);
    }
    RestTest(frame, self);
}

// Platforms note once whether they lie in water.
[[gnu::flatten]] void PlatformWaterTest(ScriptFrame& frame, ZMObjectBase* self) {
    if (!(Var(self, v_platform).get() > CValue(0)) || Var(self, v_waterBlock).get() != CValue(-1)) return;
    Var(self, v_waterBlock) = frame.call(fn_instance_exists, obj::o_water).truth() &&
                                      frame.call(fn_place_meeting, X(self), Y(self), obj::o_water).truth()
                                  ? 1
                                  : 0;
}

[[gnu::flatten]] void PauseCooldown(ZMObjectBase* self) {
    if (Global(gv_pause).get().truth() ||
        (Global(gv_inventory).get() > CValue(0) && Global(gv_hardmode).get() == CValue(0)))
        Var(self, v_pausecd) = Var(self, v_pausecd_init).get();
}

// A still block that the player stands on keeps the player's own platform
// code off, and gives it back when the player leaves.
[[gnu::flatten]] void PlatformHandOver(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(150);
    if ((Global(gv_canPlatform).get() == CValue(1) || Var(self, v_canPlatformSet).get() != CValue(0)) &&
        Var(self, v_move).get() == CValue(0)) {
        const bool close =
            frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(128);
        if (close && PlayerAbove(frame, self, 1)) {
            Var(self, v_canPlatformSet) = 4;
            Global(gv_canPlatform) = 0;
        } else if (Var(self, v_canPlatformSet).get() != CValue(0)) {
            Global(gv_canPlatform) = 1;
            Var(self, v_canPlatformSet) = 0;
        }
    }
    frame.line(160);
    if (Global(gv_canPlatform).get() == CValue(0) && Var(self, v_canPlatformSet).get() > CValue(0)) {
        if (Var(self, v_canPlatformSet).get() == CValue(1)) Global(gv_canPlatform) = 1;
        Var(self, v_canPlatformSet) -= 1;
    }
}

[[gnu::flatten]] void ScanTimer(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(170);
    if (Var(self, v_setTimer).get() > CValue(0)) {
        Var(self, v_setTimer) -= 1;
    } else {
        Var(self, v_canScanBlocks) = frame.call(fn_scrConstructorGetStatus, 1);
        const CValue speed = Builtin(self, b_room_speed).get();
        Var(self, v_setTimer) = frame.call(fn_irandom_range, CValue(3) * speed, CValue(4) * speed);
    }
    frame.line(176);
    if (Var(self, v_canScanBlocks).get() > CValue(0) && Var(self, v_canScanThis).get() >= CValue(0))
        frame.call(fn_scrScanStep);
}

// Everything after line 4: the step of a block in view or on the move. Out
// of line, so a still block out of view, which returns at line 4, runs in a
// small frame.
[[gnu::noinline]] void ActiveStep(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(5);
    block_wear(frame, self);
    frame.line(6);
    if (Var(self, v_initcd).get() > CValue(0)) Var(self, v_initcd) -= 1;
    frame.line(7);
    if (Var(self, v_twoStep).get() < CValue(3))
        Var(self, v_twoStep) += 1;
    else
        FullStep(frame, self);
    frame.line(190);
    PlatformWaterTest(frame, self);
    PauseCooldown(self);
    PlatformHandOver(frame, self);
    ScanTimer(frame, self);
    frame.line(195);
    block_lost_container(frame, self);
}

// Flattened: the first lines are all a still block runs, and the reads and
// compares they are made of are cheaper inline than called.
[[gnu::flatten]] RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_block_step, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_twoStep).get() == CValue(3)) {
        if (Var(self, v_move).get() == CValue(0) && Builtin(self, b_vspeed).get() == CValue(0) &&
            !Is(self, obj::o_block_16161))
            Var(self, v_oov) = frame.call(fn_scr_outofview);
        else
            Var(self, v_oov) = 0;
    }
    frame.line(4);
    if (Var(self, v_oov).get() != CValue(0) && Var(self, v_move).get() != CValue(1)) {
        // A block that gives way to a ladder looks for it out of view too: a
        // ladder opened from afar clears its way before the player gets there.
        if (Var(self, v_ladderkill).get() > CValue(0)) {
            block_ladder_removal(frame, self);
            block_removal(frame, self);
        }
        return frame.ret();
    }
    ActiveStep(frame, self);
    return frame.ret();
}

// The script file's top-level code: the script as a method in the global of its name.
RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_block_step, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_block_step) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_block_step", &Script);
GameGlobalScript g_file("scr_block_step", 10, &FileInit);

}  // namespace
