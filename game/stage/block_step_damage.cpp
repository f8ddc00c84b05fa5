// The hurting and falling of blocks: wear of player-placed blocks, damage by
// kind, breaking with blast, debris and coins, the falls near and under the
// player, gravity with landing, crushing, pushing and conveyor belts.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/block_step.h"
#include "game/stage/folder_names.h"

namespace {

// Depths of what a breaking block leaves.
constexpr int kBlastDepth = -400;
// A larger depth is drawn further back, so the debris lies behind the coins and the blast in front
// of both.
constexpr int kDebrisDepth = 820;
constexpr int kCoinDepth = 50;
// The Icebreaker drops the blocks up to this far right of it.
constexpr int kIcebreakerReach = 240;

bool Is(ZMObjectBase* self, int32_t object) { return Builtin(self, b_object_index).get() == CValue(object); }
CValue X(ZMObjectBase* self) { return Builtin(self, b_x).get(); }
CValue Y(ZMObjectBase* self) { return Builtin(self, b_y).get(); }

// Tests the block as if it stood at the offset, without moving it; dy 1 finds what lies directly
// beneath.
bool Meets(ScriptFrame& frame, ZMObjectBase* self, int32_t object, double dx = 0, const CValue& dy = 0) {
    return frame.call(fn_place_meeting, X(self) + CValue(dx), Y(self) + dy, object).truth();
}

void Create(ScriptFrame& frame, const CValue& x, const CValue& y, int depth, int32_t object) {
    frame.call(fn_scr_create_depth, x, y, depth, object);
}

// Both ends are included: range 4 gives a whole number from -4 to 4.
CValue Jitter(ScriptFrame& frame, int range) { return frame.call(fn_irandom_range, -range, range); }

// Whether a source of the block's kind of damage touches it this frame.
bool Damaged(ScriptFrame& frame, ZMObjectBase* self) {
    // The kind selects which objects can hurt the block. The result is one flag, so two sources
    // touching in the same frame still cost a single hit.
    const CValue kind = Var(self, v_destroyable).get();
    bool damage = false;
    frame.line(60);
    // A scratch block takes these hits on top of those of its own kind. The electric hazard is
    // tested one pixel lower, so one that the block rests on counts too.
    if (kind == CValue(1) || kind == CValue(4) || Var(self, v_scratch).get() > CValue(0))
        damage |= Meets(frame, self, obj::player_attack_parent) || Meets(frame, self, obj::electric_hazard, 0, 1);
    frame.line(62);
    if (kind == CValue(2)) damage |= Meets(frame, self, obj::player_shot_parent);
    if (kind == CValue(3)) damage |= Meets(frame, self, obj::damage_area);
    if (kind == CValue(5))
        damage |= Meets(frame, self, obj::o_bullet_charge) || Meets(frame, self, obj::o_fx_explosion_dmg_quiet);
    if (kind == CValue(6)) damage |= Meets(frame, self, obj::o_bullet_sniper);
    if (kind == CValue(7))
        damage |= Meets(frame, self, obj::o_weapon_melee_col) || Meets(frame, self, obj::o_bullet_sniper);
    if (kind == CValue(8)) damage |= Meets(frame, self, obj::o_bullet) || Meets(frame, self, obj::o_bullet_melee);
    frame.line(70);
    // This applies whatever the kind is, once initcd is 0.
    if (Is(self, obj::o_block_chaspa) && Var(self, v_initcd).get() == CValue(0))
        damage |= Meets(frame, self, obj::o_stage_lasermin);
    return damage;
}

// The blast, debris and coins of a breaking block, and what it takes with it.
void Break(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(80);
    const CValue explode = Var(self, v_explode).get();
    // From 3 upwards there are three blasts, one in the centre and two scattered by up to 16
    // pixels each way, plus the screen shake.
    if (explode >= CValue(3)) {
        Create(frame, X(self), Y(self), kBlastDepth, obj::o_fx_explosion_dmg_quiet);
        for (int i = 0; i < 2; ++i) {
            // The two draws are separate statements because C++ leaves the order of evaluating
            // arguments open; x is drawn before y.
            const CValue dx = Jitter(frame, 16);
            const CValue dy = Jitter(frame, 16);
            Create(frame, X(self) + dx, Y(self) + dy, kBlastDepth, obj::o_fx_explosion_dmg_quiet);
        }
        frame.call(fn_scr_fx_screenshake);
    } else if (explode == CValue(2)) {
        Create(frame, X(self), Y(self), kBlastDepth, obj::o_fx_explosion_dmg_quiet);
    } else if (explode == CValue(1)) {
        Create(frame, X(self), Y(self), kBlastDepth, obj::o_fx_explosion);
    } else {
        Create(frame, X(self), Y(self), kBlastDepth, obj::o_fx_ping);
    }
    frame.line(95);
    const int32_t debris = Is(self, obj::o_blocksnow16) ? obj::o_fx_parts_snow : obj::o_fx_parts;
    for (int i = 0; i < 8; ++i) {
        const CValue dx = Jitter(frame, 4);
        const CValue dy = Jitter(frame, 4);
        Create(frame, X(self) + dx, Y(self) + dy, kDebrisDepth, debris);
    }
    frame.line(100);
    // One coin for each whole step of dropcoin, at most three: 2 gives two coins, 5 gives three.
    for (int coin = 0; coin < 3; ++coin)
        if (Var(self, v_dropcoin).get() > CValue(coin))
            Create(frame, X(self), Y(self) - CValue(8), kCoinDepth, obj::o_item_coin);
    frame.line(104);
    // block_removal ignores a zapfen, so breaking it releases it instead: bottom 0 lets Gravity
    // take it, and destroyable 0 keeps it from breaking a second time.
    if (Is(self, obj::o_block_zapfen)) {
        Var(self, v_bottom) = 0;
        Var(self, v_destroyable) = 0;
        Var(self, v_hp) = 10;
    } else {
        Var(self, v_iDestroy) = 1;
    }
    frame.line(111);
    // An explosive container takes at most one neighbour with it, the nearest o_block_1616 less
    // than 24 pixels away. The neighbour is only flagged here and does not pass through Break in
    // this call.
    if (Is(self, obj::o_block_16161) && Var(self, v_isExplosive).get() > CValue(0) &&
        frame.call(fn_instance_exists, obj::o_block_1616).truth()) {
        const CValue nearest = frame.call(fn_instance_nearest, X(self), Y(self), obj::o_block_1616);
        if (frame.call(fn_scrInstanceExists, nearest).truth() &&
            frame.call(fn_distance_to_object, nearest) < CValue(24)) {
            for (ZMObjectBase* chained : frame.with(nearest)) {
                Var(chained, v_destroyable) = 1;
                Var(chained, v_hp) = 0;
                Var(chained, v_iDestroy) = 1;
            }
        }
    }
}

// The Icebreaker drops the blocks it has passed once it is in its later phases.
void IcebreakerDrop(ScriptFrame& frame, ZMObjectBase* self) {
    // Has to run before the tests of bottom in block_damage_and_fall, so that a block released
    // here can start falling in the same call. With the boss at x 1000, each block left of 1240 is
    // released.
    if (Builtin(self, b_room).get() != CValue(rm::rm_stage_ionIcebreaker) ||
        !frame.call(fn_instance_exists, obj::objBossIcebreaker).truth())
        return;
    for (ZMObjectBase* boss : frame.with(frame.call(fn_instance_find, obj::objBossIcebreaker, 0)))
        if (X(self) < X(boss) + CValue(kIcebreakerReach) && Var(boss, v_phase).get() > CValue(1))
            Var(self, v_bottom) = 0;
}

// A block falling onto the player hurts it and goes; one falling onto an
// enemy kills it. True when the player was hit.
bool Crush(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(140);
    const CValue vspeed = Builtin(self, b_vspeed).get();
    // The first test looks ahead by the coming movement: at speed 3 it checks 4 pixels down. The
    // second rules out a player who already overlaps the block 2 pixels higher, as one standing
    // beside or inside it would.
    if (Meets(frame, self, obj::o_player, 0, vspeed + CValue(1)) && !Meets(frame, self, obj::o_player, 0, -2)) {
        // A block with soft 1 still goes, but costs the player no health.
        if (Var(self, v_soft).get() != CValue(1)) frame.call(fn_scr_hpup, -20);
        Var(self, v_iDestroy) = 1;
        // Leaving here means that a block which hits the player kills no enemy in the same call.
        return true;
    }
    frame.line(146);
    // For a block at (100, 50) with speed 3, the line runs from x 92 to 108 at y 61.
    const CValue lineY = Y(self) + CValue(8) + vspeed;
    Var(self, v_maybenemy) =
        frame.call(fn_collision_line, X(self) - CValue(8), lineY, X(self) + CValue(8), lineY, obj::enemy_parent, false, false);
    const CValue enemy = Var(self, v_maybenemy).get();
    // collision_line gives a negative value when it finds nothing, which the first test rejects.
    if (enemy > CValue(0) && frame.call(fn_scrInstanceExists, enemy).truth())
        for (ZMObjectBase* e : frame.with(enemy)) Var(e, v_iDestroy) = 1;
    return false;
}

// The push of the player and the carry of conveyor belts.
void Push(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(155);
    CValue push = frame.call(fn_scr_block_move);
    frame.line(157);
    if (Var(self, v_roll).get() == CValue(1)) {
        // Belts carry a rolling block only while the two camera values add up to 0. Touching both
        // belt directions at once cancels out, +1 and -1.
        if (Global(gv_stage_camx).get() + Global(gv_stage_camy).get() == CValue(0)) {
            if (Meets(frame, self, obj::o_block_6416_fbr, 0, 1)) push += 1;
            if (Meets(frame, self, obj::o_block_6416_fb, 0, 1)) push -= 1;
            if (Meets(frame, self, obj::conveyor_end)) {
                // With explosion at 0, block_removal takes the block away without a blast.
                Var(self, v_explosion) = 0;
                Var(self, v_iDestroy) = 1;
            }
        }
    } else {
        Var(self, v_explosion) = 1;
    }
    frame.line(166);
    Builtin(self, b_x) += push;
}

void Gravity(ScriptFrame& frame, ZMObjectBase* self) {
    // falling remembers that the block was moving down before this move. Speed 0 after the move
    // with falling still 1 therefore means it has just landed, and clearing falling makes the
    // landing steps run once per fall.
    frame.line(120);
    if (Builtin(self, b_vspeed).get() > CValue(0)) {
        Var(self, v_falling) = 1;
        if (Var(self, v_autoedgeVar).get() > CValue(0)) Builtin(self, b_image_index) = 0;
    }
    frame.line(124);
    frame.call(fn_scr_move_gravity);
    frame.line(125);
    if (Builtin(self, b_vspeed).get() == CValue(0) && Var(self, v_falling).get() == CValue(1)) {
        // Kind 4 and contactDestroy blocks do not survive a landing.
        if (Var(self, v_destroyable).get() == CValue(4) || Var(self, v_contactDestroy).get() == CValue(1))
            Var(self, v_iDestroy) = 1;
        if (Var(self, v_autoedgeVar).get() > CValue(0)) Global(gv_autoedge) = 1;
        Var(self, v_falling) = 0;
    }
    frame.line(131);
    // The speed is read again because the move may have changed it: a block that has just landed
    // can push but no longer crushes.
    if (Builtin(self, b_vspeed).get() > CValue(0)) {
        Crush(frame, self);
    } else if (Var(self, v_canMove).get() > CValue(0)) {
        Push(frame, self);
    }
}

}  // namespace

void block_wear(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(20);
    if (!(Var(self, v_createdByPlayer).get() > CValue(0)) || Builtin(self, b_room).get() == CValue(rm::rm_stage_ionVr)) return;
    // The three stages follow one another, one unit per call. With createdDestruct 60, hp 3 and no
    // other damage, 60 calls pass unharmed, the next three take the hp to 0, and the 64th sets
    // iDestroy.
    if (Var(self, v_createdDestruct).get() > CValue(0)) {
        Var(self, v_createdDestruct) -= 1;
    } else if (Var(self, v_hp).get() > CValue(0)) {
        Var(self, v_hp) -= 1;
        Var(self, v_hit) = 1;
    } else {
        Var(self, v_iDestroy) = 1;
    }
}

void block_creator_overlap(ScriptFrame& frame, ZMObjectBase* self) {
    // Goes by destroyable, whereas block_creator_removal goes by creatorKill; either one is enough
    // to flag the block.
    if (Var(self, v_destroyable).get() != CValue(0) &&
        frame.call(fn_instance_exists, obj::o_player_creator).truth() && Meets(frame, self, obj::o_player_creator))
        Var(self, v_iDestroy) = 1;
}

void block_fall_out(ScriptFrame& frame, ZMObjectBase* self) {
    (void)frame;
    if (Y(self) > Builtin(self, b_room_height).get() + CValue(64)) Var(self, v_iDestroy) = 1;
}

void block_melt(ScriptFrame& frame, ZMObjectBase* self) {
    if (!Is(self, obj::o_blockice16) || !frame.call(fn_instance_exists, obj::objBossIcebreaker).truth() ||
        !Meets(frame, self, obj::objBossIcebreaker))
        return;
    Create(frame, X(self), Y(self), kBlastDepth, obj::o_fx_explosion);
    Var(self, v_iDestroy) = 1;
}

void block_damage_and_fall(ScriptFrame& frame, ZMObjectBase* self, bool damage) {
    // Adds to the caller's flag without clearing it, so a hit reported by a platform still counts.
    if (Damaged(frame, self)) damage = true;
    frame.line(75);
    if (damage) {
        // The hit that takes hp to 0 does not break the block; the next one does. A block with hp
        // 2 breaks on its third damaging call, and only if destroyable is above 0.
        if (Var(self, v_hp).get() > CValue(0)) {
            Var(self, v_hp) -= 1;
            Var(self, v_hit) = 1;
        } else if (Var(self, v_destroyable).get() > CValue(0)) {
            Break(frame, self);
        }
    }
    frame.line(115);
    IcebreakerDrop(frame, self);
    frame.line(116);
    // bottom 2 waits for the player: closer than 72 pixels, the block is released, can be hurt,
    // and will break on landing.
    if (Var(self, v_bottom).get() == CValue(2) &&
        frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(72)) {
        Var(self, v_bottom) = 0;
        Var(self, v_destroyable) = 1;
        Var(self, v_contactDestroy) = 1;
    }
    frame.line(118);
    // bottom 3 wears away while the player or solid ground touches it from above, 1 hp per call.
    // From hp 6 it goes to 5, 4 and 3, and the third call releases it, as 3 is below 4.
    if (Var(self, v_bottom).get() == CValue(3) &&
        (Meets(frame, self, obj::o_player, 0, -1) || Meets(frame, self, obj::solid_ground, 0, -1))) {
        Var(self, v_hp) -= 1;
        Var(self, v_hit) = 1;
        Var(self, v_destroyable) = 4;
        if (Var(self, v_hp).get() < CValue(4)) {
            Var(self, v_bottom) = 0;
            Var(self, v_contactDestroy) = 1;
        }
    }
    // bottom 0 is the released state that the steps above lead to, so their change takes effect in
    // this call. A block with move or water set is left out of gravity, crushing and pushing.
    if (Var(self, v_bottom).get() == CValue(0) && Var(self, v_move).get() == CValue(0) &&
        Var(self, v_water).get() == CValue(0))
        Gravity(frame, self);
}

void block_creator_removal(ScriptFrame& frame, ZMObjectBase* self) {
    // Does not look at destroyable, so even an unbreakable block goes if creatorKill is set.
    if (Var(self, v_creatorKill).get() > CValue(0) && frame.call(fn_instance_exists, obj::o_player_creator).truth() &&
        Meets(frame, self, obj::o_player_creator))
        Var(self, v_iDestroy) = 1;
}
