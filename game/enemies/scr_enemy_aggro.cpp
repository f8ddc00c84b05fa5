// scr_enemy_aggro: an enemy notices the player by sight (close at the side,
// nearly level, in front when it cares about facing) or when it loses hit
// points, and stays aggressive for a keep time; bosses never calm down while
// the player exists. Four walkers also fire at blocks right in front of them.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Height gap under which the player counts as level with the enemy.
constexpr double kLevel = 24;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_aggro, self, other, argc, args);
    frame.line(1);
    // In this room the enemy turns aggressive without seeing the player, and the calming and block
    // checks further down are skipped.
    const bool forced = Builtin(self, b_room).get() == CValue(rm::rm_stage_ionFinale);
    frame.line(2);
    // With no player even a boss calms down. Leaving here also freezes the keep time, which is
    // counted down below.
    if (Global(gv_player_exists).get() == CValue(0)) {
        Var(self, v_aggro) = 0;
        return frame.ret();
    }
    frame.line(3);
    // Counted before the tests, so a keep time of 90 set in one run reaches 0, and may end the
    // aggression, in the 90th run after it.
    if (Var(self, v_aggro_keep).get() > CValue(0)) Var(self, v_aggro_keep) -= 1;
    frame.line(4);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    const CValue distance = frame.call(fn_distance_to_point, px, py);
    // Mixing the enemy's own x with the player's y leaves just the height difference; the next
    // call does the same for the sideways one. Both are measured from the enemy's collision box,
    // not from its origin.
    const CValue heightGap = frame.call(fn_distance_to_point, x, py);
    const CValue sideGap = frame.call(fn_distance_to_point, px, y);
    const CValue range = Var(self, v_aggro_range).get();
    frame.line(5);
    if (Var(self, v_aggro).get() == CValue(0)) {
        bool facing = true;
        if (Var(self, v_aggroDirection).get() > CValue(0)) {
            const CValue dir = Var(self, v_dir).get();
            // A dir of -1 faces left and 1 faces right. A player closer than the attack range
            // counts as faced even from behind.
            facing = (x > px && dir == CValue(-1)) || (x < px && dir == CValue(1)) ||
                     distance < Var(self, v_attack_range).get();
        }
        frame.line(7);
        const bool sight = sideGap < range && heightGap < CValue(kLevel) && Var(self, v_oov).get() == CValue(0) && facing;
        if (sight || forced) {
            Var(self, v_aggro) = 1;
            Var(self, v_aggro_keep) = 90;
        }
        frame.line(10);
        // aggro_hp remembers the hit points at the last alarm. Falling from 10 to 7 raises the
        // alarm and stores 7, so the same loss does not raise it twice. This runs after the sight
        // test so that its longer keep time wins. Losses taken while already aggressive are not
        // stored, and so they raise a new alarm once the enemy is calm again.
        if (Var(self, v_hp).get() < Var(self, v_aggro_hp).get()) {
            Var(self, v_aggro) = 1;
            Var(self, v_aggro_keep) = 180;
            Var(self, v_aggro_hp) = Var(self, v_hp).get();
        }
    } else if (Var(self, v_iamboss).get() == CValue(0) && !forced) {
        frame.line(15);
        // The keep time is not renewed while the player stays in view. Once it has run out, the
        // enemy calms down in the first run that finds the player out of range or off level.
        if ((sideGap > range || heightGap > CValue(kLevel)) && Var(self, v_aggro_keep).get() == CValue(0)) {
            Var(self, v_aggro) = 0;
            frame.call(fn_scr_debugmsg, "ANTI AGGRO!");
        }
        frame.line(18);
        const CValue object = Builtin(self, b_object_index).get();
        if (object == CValue(obj::o_enemy_drone) || object == CValue(obj::o_enemy_v1) || object == CValue(obj::wildfire_enemy) ||
            object == CValue(obj::objEnemyFace)) {
            const CValue reach =
                object == CValue(obj::objEnemyFace) ? Var(self, v_attack_range).get() - CValue(8) : CValue(12);
            // The probe lies ahead in the facing direction: at x 100 with dir -1 and reach 12 it
            // tests x 88. It is raised one pixel so that the floor underfoot is not taken for an
            // obstacle.
            const CValue ax = x + Var(self, v_dir).get() * reach;
            const bool blocked = frame.call(fn_place_meeting, ax, y - CValue(1), obj::o_block_16161).truth() ||
                                 frame.call(fn_place_meeting, ax, y - CValue(1), obj::o_blockgrid16).truth();
            // Written both ways, so the flag drops again as soon as the way is clear.
            Var(self, v_wildfire) = blocked ? 1 : 0;
        }
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_aggro, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_aggro) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_aggro", &Script);
GameGlobalScript g_file("scr_enemy_aggro", 10, &FileInit);

}  // namespace
