// scr_player_collisions: ground contact and landing, the air-jump refill, the safe ground
// position, carrying by moving and floating blocks, keeping or losing the ground, and the
// gravity of the next motion: normal, dashing, on the moon and under water.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"

namespace {

// GameMaker's "noone" value, which collision_point returns when it hits nothing.
constexpr double kNoone = -4;

// dx and dy are offsets from the player's position; the test doesn't move the player.
bool Meets(ScriptFrame& frame, ZMObjectBase* self, int32_t object, const CValue& dx, const CValue& dy) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get() + dx, Builtin(self, b_y).get() + dy, object).truth();
}

// Both variables must exist on the block before MoveAndWater reads them, so callers check here
// first.
bool HasMoveAndWater(ScriptFrame& frame, const CValue& block) {
    return frame.call(fn_variable_instance_exists, block, "move").truth() &&
           frame.call(fn_variable_instance_exists, block, "water").truth();
}

// The block's move + water: above 0 for a moving or floating block.
CValue MoveAndWater(ScriptFrame& frame, const CValue& block) {
    // The sum stays 0 when the loop visits no instance, which callers treat as a block that
    // doesn't carry.
    CValue sum = 0;
    for (ZMObjectBase* b : frame.with(block)) sum = Var(b, v_move).get() + Var(b, v_water).get();
    return sum;
}

CValue ObjectName(ScriptFrame& frame, const CValue& block) {
    CValue object;
    for (ZMObjectBase* b : frame.with(block)) object = Builtin(b, b_object_index).get();
    return frame.call(fn_object_get_name, object);
}

// Step 7: riding the block under the leading foot, or taking a new one.
void CarryingBlocks(ScriptFrame& frame, ZMObjectBase* self) {
    // The probe leads by one step of hspeed while left or right is held, and sits under the
    // player's origin otherwise. Holding right at hspeed 2 looks 2 px ahead and 1 px down; hspeed
    // already has its sign, so running left looks left.
    const CValue ahead =
        frame.call(fn_sign, Var(self, v_pmov_left).get() + Var(self, v_pmov_right).get()) * Builtin(self, b_hspeed).get();
    const CValue under = frame.call(fn_collision_point, Builtin(self, b_x).get() + ahead,
                                    Builtin(self, b_y).get() + CValue(1), obj::solid_ground, true, true);
    const CValue mine = Var(self, v_myblock).get();
    // A block is still held only if the stored value isn't the cleared 0 or noone, the instance
    // still exists, and it is the very block under the leading foot. Stepping onto a neighbouring
    // block fails the last test and takes the new one below.
    const bool held = !(mine.kind() == VALUE_REAL && mine <= CValue(0)) && mine != CValue(kNoone) &&
                      frame.call(fn_scrInstanceExists, mine).truth() && under == mine;
    if (held) {
        frame.line(40);
        const bool ok = frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get() + CValue(1),
                                   mine).truth();
        if (!HasMoveAndWater(frame, mine)) {
            if (DebugLog_On())
                frame.call(fn_scr_debug_message, CValue("FATAL ERROR: ") + frame.call(fn_string, mine) +
                                                     CValue(" : ") + ObjectName(frame, mine) +
                                                     CValue(" variable move or water doesn't exist!"));
            return;
        }
        if (MoveAndWater(frame, mine) > CValue(0)) {
            // Carrying needs contact with the block and free space one pixel up in the walking
            // direction, so the player isn't dragged along while running into a wall.
            if (ok && !Meets(frame, self, obj::solid_ground, ahead, -1)) {
                CValue blockX, blockY;
                for (ZMObjectBase* b : frame.with(mine)) {
                    blockX = Builtin(b, b_x).get();
                    blockY = Builtin(b, b_y).get();
                }
                // The player moves by the distance the block has covered since its stored
                // position: a block that went from x 100 to 102 shifts the player by 2. Storing
                // the new position afterwards keeps the same distance from being added twice.
                Builtin(self, b_x) += blockX - Var(self, v_myblo_x).get();
                Builtin(self, b_y) += blockY - Var(self, v_myblo_y).get();
                Var(self, v_myblo_x) = blockX;
                Var(self, v_myblo_y) = blockY;
            } else {
                Var(self, v_myblock) = 0;
                Var(self, v_myblo_x) = 0;
                Var(self, v_myblo_y) = 0;
                // Clearing the ground flag makes the next contact run the landing code in Script
                // again.
                if (Var(self, v_ground).get() != CValue(0)) Var(self, v_ground) = 0;
            }
        }
        return;
    }
    frame.line(60);
    // The result is stored even when it is noone; the held test rejects that value on the next
    // run.
    Var(self, v_myblock) = under;
    if (under == CValue(kNoone)) return;
    if (!HasMoveAndWater(frame, under)) {
        if (DebugLog_On())
            frame.call(fn_scr_debug_message,
                       CValue("FATAL ERROR: ") + ObjectName(frame, under) + CValue(" variable move or water doesn't exist!"));
        return;
    }
    if (MoveAndWater(frame, under) > CValue(0)) {
        // The position is only recorded here. Carrying starts on the next run, when there is an
        // earlier position to compare with.
        for (ZMObjectBase* b : frame.with(under)) {
            Var(self, v_myblo_x) = Builtin(b, b_x).get();
            Var(self, v_myblo_y) = Builtin(b, b_y).get();
        }
        Var(self, v_ground) = 1;
        // Script reads this flag when contact is lost and then allows a gap one pixel larger
        // before it drops the ground.
        Var(self, v_waterBlock) = 1;
    }
}

// Contact one pixel below the player splits the work. On contact the landing is handled once, the
// fall is stopped and CarryingBlocks runs; without it the block is forgotten, the ground flag may
// drop and the gravity for the next motion is chosen.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_player_collisions, self, other, argc, args);
    frame.line(1);
    const CValue vspeed = Builtin(self, b_vspeed).get();
    // The probe reaches as far as the current fall, but at least 1 px. At vspeed 6 it looks 6 px
    // down, so v_ground_jump is already 1 shortly before the real contact.
    const CValue probe = vspeed > CValue(1) ? vspeed : CValue(1);
    Var(self, v_ground_jump) = Meets(frame, self, obj::solid_ground, 0, probe) ? 1 : 0;
    frame.line(3);
    if (Meets(frame, self, obj::solid_ground, 0, 1)) {
        frame.line(4);
        // v_ground is still 0 only on the first run of a contact, so the sounds and effects below
        // don't repeat while standing.
        if (Var(self, v_ground).get() == CValue(0)) {
            if (Builtin(self, b_vspeed).get() < CValue(0)) {
                frame.call(fn_scr_sfx, 94);
            } else {
                if (Global(gv_rain).get() > CValue(0) && !frame.call(fn_scrInstanceExists, obj::o_fx_groundstomp).truth())
                    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 0,
                               obj::o_fx_groundstomp);
                // v_groundfx is set to 2 and loses 0.1 per run in the air, so the landing sound
                // needs about twenty airborne runs before it can play again. Short hops and steps
                // stay silent.
                if (Var(self, v_groundfx).get() == CValue(0) && Var(self, v_getmoved).get() < CValue(1)) {
                    frame.call(fn_scr_sfx, 5);
                    Var(self, v_groundfx) = 2;
                }
            }
            Var(self, v_ground) = 1;
        }
        frame.line(16);
        Var(self, v_catapult) = 0;
        // Only a used-up air jump is refilled, and the value comes from skill 67, so it stays 0
        // when that call returns 0.
        if (Var(self, v_djump).get() == CValue(0)) Var(self, v_djump) = frame.call(fn_scr_skill_active, 67);
        frame.line(18);
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        // A spot counts as safe only when it is more than 8 px from the left, right and bottom
        // edges of the room. scr_player_die drops the soul at the last one stored, which lies 16
        // px above the player's origin.
        if (y < Builtin(self, b_room_height).get() - CValue(8) && x < Builtin(self, b_room_width).get() - CValue(8) &&
            x > CValue(8)) {
            Var(self, v_soulpos)[0] = x;
            Var(self, v_soulpos)[1] = y - CValue(16);
        }
        frame.line(22);
        // Only a falling speed is cleared. A player who is already rising at contact keeps the
        // speed, otherwise a jump would be cancelled while still touching the ground.
        if (Builtin(self, b_vspeed).get() > CValue(0)) {
            if (DebugLog_On())
                frame.call(fn_scr_debugmsg, CValue("VSPEED RESET FROM ") +
                                                frame.call(fn_string, Builtin(self, b_vspeed).get()) +
                                                CValue(" TO 0 INWATER: ") + frame.call(fn_string, Var(self, v_inwater).get()));
            Builtin(self, b_gravity) = 0;
            Builtin(self, b_vspeed) = 0;
        }
        frame.line(27);
        CarryingBlocks(frame, self);
    } else {
        frame.line(70);
        if (Var(self, v_groundfx).get() > CValue(0)) {
            Var(self, v_groundfx) -= 0.1;
        } else {
            Var(self, v_groundfx) = 0;
        }
        frame.line(74);
        // The stored block and position are dropped together, so a later landing can't apply a
        // distance measured from an old position.
        Var(self, v_myblock) = 0;
        Var(self, v_myblo_x) = 0;
        Var(self, v_myblo_y) = 0;
        frame.line(77);
        // With v_waterBlock set, sign(2) adds 1 and the probe looks 2 px down, so the player stays
        // grounded over the small gap a bobbing block leaves. Without it the probe is 1 px, which
        // has just failed, and the ground is lost.
        if (Var(self, v_ground).get() != CValue(0) &&
            !Meets(frame, self, obj::solid_ground, 0,
                   CValue(1) + frame.call(fn_sign, CValue(2) * Var(self, v_waterBlock).get())))
            Var(self, v_ground) = 0;
        frame.line(80);
        // Water uses a fifth of the last gravity stored in the dry branch, so 0.28 becomes 0.056,
        // and sinking is capped at 1.
        if (Var(self, v_inwater).get() > CValue(0)) {
            Builtin(self, b_gravity) = Global(gv_grav).get() * CValue(0.2);
            if (Builtin(self, b_vspeed).get() > CValue(1)) Builtin(self, b_vspeed) = 1;
        } else {
            frame.line(84);
            bool dashing = false;
            // A dash flattens the fall: speed is capped at 1 and gravity cut to 40 percent, 0.112
            // instead of 0.28. A non-zero skill 73 switches this off.
            if (Var(self, v_dashLeft).get() + Var(self, v_dashRight).get() > CValue(0) &&
                Global(gv_skill)[73].get() == CValue(0)) {
                dashing = true;
                if (Builtin(self, b_vspeed).get() > CValue(1)) Builtin(self, b_vspeed) = 1;
            }
            CValue g = 0.28;
            if (Global(gv_iMoon).get() > CValue(0)) {
                g = 0.1;
                // Inside a float zone the moon's gravity turns negative and lifts the player,
                // unless artifact 10 is held.
                if (frame.call(fn_scrInvArtifactsGet, 10) == CValue(0) && Meets(frame, self, obj::moon_float_zone, 0, 0))
                    g = -0.1;
            }
            // The global gets the value before the dash factor, so the water branch never scales
            // an already reduced gravity.
            Global(gv_grav) = g;
            Builtin(self, b_gravity) = dashing ? g * CValue(0.4) : g;
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_player_collisions, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_player_collisions) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_player_collisions", &Script);
GameGlobalScript g_file("scr_player_collisions", 10, &FileInit);

}  // namespace
