// scrEnemyMoveBigbot: the big bot waits for the player to come below it,
// tracks the player firing five volleys of three rockets, sweeps the room to
// the left wall, the right wall and back to the middle, lowers itself once
// while the player is deep down, and swaps its gun's ammunition before the
// next round. While it sweeps, a player close by gets a mirrored pair of
// close-range attacks.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Half width, in px, of the band around the gun in which the bot stands still instead of swinging
// from side to side.
constexpr double kDeadZone = 4;
constexpr double kVolleys = 4;  // the sweep starts after more than this many
constexpr double kSweepSpeed = 2;
constexpr double kDeepPlayer = 1340;
constexpr double kLowerBy = 80;
constexpr double kCloseRange = 64;

// Phase 1. The gun, not the bot's own x, is lined up with the player.
void Track(ScriptFrame& frame, ZMObjectBase* self, const CValue& px) {
    const CValue gun = Builtin(self, b_x).get() + Var(self, v_fireoffsetx).get();
    if (px > gun + CValue(kDeadZone))
        Builtin(self, b_hspeed) = 1;
    else if (px < gun - CValue(kDeadZone))
        Builtin(self, b_hspeed) = -1;
    else
        Builtin(self, b_hspeed) = 0;
    // A new volley waits until no rocket is left in the room, so the rockets' lifetime sets the
    // pace.
    if (!frame.call(fn_instance_exists, obj::o_bossrocket_v).truth()) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get() - CValue(23);
        for (double dx : {-5.0, 0.0, 5.0}) frame.call(fn_scr_create_depth, x + CValue(dx), y, 200, obj::o_bossrocket_v);
        Var(self, v_fireCount) += 1;
    }
    // The fifth volley raises the count to 5 and ends the phase in the same step.
    if (Var(self, v_fireCount).get() > CValue(kVolleys)) Var(self, v_phase) = 2;
}

// Phase 4, entered at the right wall. Phase 5 is reached only with the player below y 1340;
// otherwise the next round starts at once with the same ammunition.
void BackToMiddle(ZMObjectBase* self, const CValue& py) {
    if (Builtin(self, b_x).get() > Builtin(self, b_room_width).get() / CValue(2)) {
        Builtin(self, b_hspeed) = -kSweepSpeed;
    } else if (py > CValue(kDeepPlayer)) {
        // Lowering by 80 px takes 40 steps at 2 px. Nothing here raises the bot again, so in a
        // later round it is already down and goes straight on to phase 5. If the player climbs
        // meanwhile, it stops at the height reached.
        if (Builtin(self, b_y).get() < Var(self, v_yy).get() + CValue(kLowerBy))
            Builtin(self, b_y) += 2;
        else
            Var(self, v_phase) = 5;
    } else {
        Var(self, v_phase) = 1;
    }
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveBigbot, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    // Read once, so a phase set by one branch first acts in the next step.
    const CValue phase = Var(self, v_phase).get();
    if (phase == CValue(0)) {
        if (py > Builtin(self, b_y).get()) Var(self, v_phase) = 1;
    } else if (phase == CValue(1)) {
        Track(frame, self, px);
    } else if (phase == CValue(2)) {
        // Cleared during the sweep so that the next tracking phase counts its volleys from 0.
        Var(self, v_fireCount) = 0;
        // The walls are tested with the bot's x alone: 0 on the left, the room width on the right.
        if (Builtin(self, b_x).get() > CValue(0)) {
            Builtin(self, b_hspeed) = -kSweepSpeed;
        } else {
            Builtin(self, b_hspeed) = 0;
            Var(self, v_phase) = 3;
        }
    } else if (phase == CValue(3)) {
        if (Builtin(self, b_x).get() < Builtin(self, b_room_width).get()) {
            Builtin(self, b_hspeed) = kSweepSpeed;
        } else {
            Builtin(self, b_hspeed) = 0;
            Var(self, v_phase) = 4;
        }
    } else if (phase == CValue(4)) {
        BackToMiddle(self, py);
    } else if (phase == CValue(5)) {
        // Any ammunition other than the laser becomes the laser, so the first swap works whatever
        // the bot started with.
        Var(self, v_ammotype) =
            Var(self, v_ammotype).get() == CValue(obj::o_bosslaser) ? obj::heavy_attack : obj::o_bosslaser;
        Var(self, v_phase) = 1;
    }
    frame.line(30);
    // Read again, so a sweep that began in this very step already counts. The way back in phase 4
    // does not.
    const CValue now = Var(self, v_phase).get();
    if (frame.call(fn_distance_to_point, px, py - CValue(12)) < CValue(kCloseRange) &&
        (now == CValue(2) || now == CValue(3)) && !frame.call(fn_instance_exists, obj::bigbot_close_attack).truth()) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        frame.call(fn_scr_create_depth, x, y, 200, obj::bigbot_close_attack);
        // Both attacks start at the same spot and only this second one is flipped. The check above
        // lets no new pair start while either is left.
        const CValue mirrored = frame.call(fn_scr_create_depth, x, y, 200, obj::bigbot_close_attack);
        for (ZMObjectBase* m : frame.with(mirrored)) Builtin(m, b_image_xscale) = -1;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveBigbot, self, other, argc, args);
    frame.line(1);
    // Puts the script into a global as a method value, next to its registration by name below.
    Global(gv_scrEnemyMoveBigbot) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveBigbot", &Script);
GameGlobalScript g_file("scrEnemyMoveBigbot", 10, &FileInit);

}  // namespace
