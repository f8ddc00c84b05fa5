// scrEnemyMoveFlee: the fleeing runner waits facing away from the player,
// then, once hurt or approached, runs for good the way it faced, faster when
// the player is close or it is badly hurt, hops at its markers and removes
// itself past the right or bottom edge of the room.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_dialog.h"
#include "game/enemies/folder_names.h"

namespace {

// Each call measures the distance to the player, latches v_iFlee, and then either runs or holds
// still. Running picks a speed of 1 to 3, handles hops and slopes, and only then writes the new
// hspeed, so the slope code still works with the previous one. The holding branch also takes over
// during a stop or a dialog, even once the flight has begun, and pins y to the height saved by the
// last running call.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveFlee, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    const CValue distance = frame.call(fn_distance_to_point, px, Global(gv_playery).get());
    frame.line(2);
    const CValue hp = Var(self, v_hp).get();
    const CValue hpmax = Var(self, v_hpmax).get();
    if (hp < hpmax || distance < Var(self, v_attack_range).get()) Var(self, v_iFlee) = 1;
    frame.line(3);
    // The run is image_xscale times speed, so facing away here fixes the direction of the flight.
    // A player at the same x gives 1, to the right.
    if (Var(self, v_iFlee).get() == CValue(0)) Builtin(self, b_image_xscale) = px > Builtin(self, b_x).get() ? -1 : 1;
    frame.line(4);
    if (Var(self, v_iFlee).get() > CValue(0) && Global(gv_stop).get() == CValue(0) && !EnemyDialogShown(v_dialog)) {
        frame.call(fn_scr_sfx, 182);
        // Saved on each running call so that a stop or dialog in mid-air freezes the runner where
        // it is.
        Var(self, v_yy) = Builtin(self, b_y).get();
        const CValue x = Builtin(self, b_x).get();
        const bool ground = frame.call(fn_place_meeting, x, Builtin(self, b_y).get() + CValue(1), obj::solid_ground).truth();
        // Negative vspeed is upwards, so this covers the climb and the top of a hop.
        const bool rising = !ground && Builtin(self, b_vspeed).get() <= CValue(0);
        frame.line(9);
        double speed = 1;
        if (distance < CValue(80) || hp < CValue(0.5) * hpmax || Var(self, v_hit).get() > CValue(0) || rising)
            speed = 2;
        // Top speed needs ground underfoot: at full health a player 40 px away gives 3 on the
        // floor but 2 in the air, and one 60 px away gives 2 in both cases.
        if (ground && (distance < CValue(48) || hp < CValue(0.2) * hpmax)) speed = 3;
        const CValue run = Builtin(self, b_image_xscale).get() * CValue(speed);
        frame.line(14);
        if (frame.call(fn_place_meeting, x, Builtin(self, b_y).get(), obj::runner_hop_marker).truth()) {
            Builtin(self, b_vspeed) = -6;
        } else {
            // In the air the runner sinks by as much as it moves sideways, which follows a 45
            // degree slope down; the test after it lifts the runner 2 px when a slope block lies
            // ahead.
            if (!ground) Builtin(self, b_y) += frame.call(fn_abs, Builtin(self, b_hspeed).get());
            if (frame.call(fn_place_meeting, x + Builtin(self, b_hspeed).get(), Builtin(self, b_y).get(),
                           obj::o_block_16162)
                    .truth())
                Builtin(self, b_y) -= 2;
        }
        frame.line(21);
        Builtin(self, b_hspeed) = run;
        frame.line(22);
        if (Builtin(self, b_x).get() > Builtin(self, b_room_width).get() ||
            Builtin(self, b_y).get() > Builtin(self, b_room_height).get()) {
            frame.call(fn_scr_debug_message, "FLEE OUT OF ROOM!");
            // Cleared before the destroy call, so that anything run on destruction already sees 0.
            Var(self, v_dropcoin) = 0;
            frame.call(fn_instance_destroy);
        }
    } else {
        frame.line(28);
        Builtin(self, b_y) = Var(self, v_yy).get();
        Builtin(self, b_gravity) = 0;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveFlee, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveFlee) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveFlee", &Script);
GameGlobalScript g_file("scrEnemyMoveFlee", 10, &FileInit);

}  // namespace
