// scr_enemy_move_drill: the drill waits buried until the player comes close
// or hurts it, bores 64 pixels up with shake, sound and debris, opens its
// door and releases one enemy at a time, the next once the last is gone.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// At most this many released enemies at once.
constexpr double kMaxReleased = 20;

// v_moveTrigger drives the drill: 1 lets it rise, and 2 runs the door and the releases. The
// trigger tests, the rise and the door are separate steps, so a change made in one is seen by the
// next in the same run.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_drill, self, other, argc, args);
    frame.line(1);
    const CValue range = Var(self, v_attack_range).get();
    // Each call shares one coordinate with the drill, so the first measures the vertical gap and
    // the second the horizontal one. With a range of 100 the player must be within 33 pixels
    // vertically (floor of 33.3) and 108 horizontally, both strict.
    if (frame.call(fn_distance_to_point, Builtin(self, b_x).get(), Global(gv_playery).get() - CValue(14)) <
            frame.call(fn_floor, range / CValue(3)) &&
        frame.call(fn_distance_to_point, Global(gv_playerx).get(), Builtin(self, b_y).get()) < range + CValue(8))
        Var(self, v_moveTrigger) = 1;
    frame.line(3);
    // A hurt drill gets 1 again on each run, even after reaching 2. That does no harm to the door,
    // because at the top the next block puts 2 back before the door code looks at it.
    if (Var(self, v_hp).get() < Var(self, v_hpmax).get()) Var(self, v_moveTrigger) = 1;
    frame.line(5);
    if (Var(self, v_moveTrigger).get() == CValue(1) || Var(self, v_dontWait).get() == CValue(1)) {
        // v_yy is the y at which the rise ends. At half a pixel per step, 64 pixels take 128
        // steps.
        if (Builtin(self, b_y).get() > Var(self, v_yy).get()) {
            frame.line(6);
            Builtin(self, b_y) -= 0.5;
            frame.call(fn_scrScreenshakeDistance, 130);
            frame.call(fn_scr_sfx, 95);
            // Read after the move, so the debris and the explosion appear at the new height, 48
            // pixels above the origin.
            const CValue x = Builtin(self, b_x).get();
            const CValue y = Builtin(self, b_y).get();
            frame.call(fn_scr_create_depth, x, y - CValue(48), 820, obj::o_fx_parts);
            // The y test skips the explosion on the step that reaches the top.
            if (!frame.call(fn_scrInstanceExists, obj::o_fx_explosion_dmgblu).truth() && y > Var(self, v_yy).get())
                frame.call(fn_scr_create_depth, x, y - CValue(48), -400, obj::o_fx_explosion_dmgblu);
        } else {
            frame.line(14);
            Var(self, v_moveTrigger) = 2;
        }
    }
    frame.line(17);
    if (Var(self, v_moveTrigger).get() == CValue(2)) {
        Builtin(self, b_image_speed) = 0;
        // The door image climbs from 0 to 18 in about 120 steps, and nothing is released before
        // that.
        if (Var(self, v_doorImg).get() < CValue(18)) {
            Var(self, v_doorImg) += 0.15;
        } else if (Var(self, v_mySpawn).get() == CValue(-2)) {
            // A v_mySpawn of -2 means that no released enemy is being followed. If the limit below
            // blocks a release, it stays -2, the door holds at 19 and the test is repeated on the
            // next run.
            frame.line(21);
            Var(self, v_doorImg) = 19;
            // This counts the instances of that object in the whole room, not just this drill's,
            // so several drills share the limit.
            if (frame.call(fn_instance_number, obj::o_enemy_v1) < CValue(kMaxReleased)) {
                const CValue spawn = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(),
                                                Builtin(self, b_y).get(), 600, obj::o_enemy_v1);
                Var(self, v_mySpawn) = spawn;
                // The new instance is checked before its fields are written.
                if (frame.call(fn_instance_exists, spawn).truth()) {
                    for (ZMObjectBase* s : frame.with(spawn)) {
                        Var(s, v_aggro) = 1;
                        Var(s, v_dropcoin) = 0;
                    }
                }
            }
        } else {
            frame.line(31);
            // While the released enemy lives, the door image goes on from 19 to 23 in about 40
            // steps and is held there.
            if (frame.call(fn_instance_exists, Var(self, v_mySpawn).get()).truth()) {
                if (Var(self, v_doorImg).get() < CValue(23))
                    Var(self, v_doorImg) += 0.1;
                else
                    Var(self, v_doorImg) = 23;
            } else {
                // Once the enemy is gone, resetting both fields makes the door play its whole
                // opening again before the next release.
                Var(self, v_mySpawn) = -2;
                Var(self, v_doorImg) = 0;
            }
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_drill, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_drill) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_drill", &Script);
GameGlobalScript g_file("scr_enemy_move_drill", 10, &FileInit);

}  // namespace
