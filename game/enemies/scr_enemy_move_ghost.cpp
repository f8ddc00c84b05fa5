// scr_enemy_move_ghost: the ghost sleeps until the player makes noise near it
// or hits it, drifts slowly after the player, falls asleep on reaching the
// player, and freezes at a charged shot once the player has the cryo item.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// Distance in pixels, compared strictly: noise at exactly 128 goes unheard.
constexpr double kHearing = 128;
constexpr double kDrift = 0.5;
constexpr double kArrival = 4;
constexpr double kFreeze = 24;

// v_isAwake is the state: 0 can be alarmed, 1 is set by an alarm, 2 is the chase and 3 is set on
// arrival. This script writes only 1 and 3, and it acts on 0 or 2 only while the matching sprite
// is shown.
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_ghost, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    // Aims 12 pixels above the player's y, for both the distance and the chase.
    const CValue py = Global(gv_playery).get() - CValue(12);
    const CValue dis = frame.call(fn_distance_to_point, px, py);
    frame.line(2);
    // The sign reduces the sum to one flag: sprinting and firing together give 2, which becomes 1.
    const CValue noise = frame.call(
        fn_sign, Global(gv_move_jump).get() + Global(gv_move_sprint).get() + Global(gv_move_fire).get());
    frame.line(3);
    bool alarmed = false;
    // While the room time is 2 or less, neither a shot nor noise can raise the alarm.
    if (Global(gv_time_room).get() > CValue(2)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        // A touching shot counts at any distance from the player, noise only within hearing.
        if (frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth() || (dis < CValue(kHearing) && noise > CValue(0)))
            alarmed = true;
    }
    frame.line(7);
    // In every state but the chase the ghost is stopped before the state is handled; state 2 keeps
    // the speeds set by its last move.
    if (Var(self, v_isAwake).get() != CValue(2)) {
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_vspeed) = 0;
    }
    frame.line(11);
    const CValue state = Var(self, v_isAwake).get();
    const CValue shown = Builtin(self, b_sprite_index).get();
    if (state == CValue(2) && shown == CValue(spr::ghost_awake)) {
        if (dis > CValue(kArrival)) {
            // Called on each chasing step, so the ghost keeps turning towards the player's current
            // position.
            frame.call(fn_move_towards_point, px, py, kDrift);
        } else {
            // The stop above was skipped because the state was still 2, so without these lines the
            // ghost would drift on until the next run.
            Builtin(self, b_hspeed) = 0;
            Builtin(self, b_vspeed) = 0;
            Var(self, v_isAwake) = 3;
        }
    } else if (state == CValue(0) && shown == CValue(spr::ghost_asleep) && alarmed) {
        Var(self, v_isAwake) = 1;
    }
    frame.line(22);
    // The freeze is tested in any state and comes last, so its sprite wins. While that sprite is
    // shown, neither state branch above can match.
    if (Global(gv_player_cryo).get() > CValue(0) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_bullet_charge)
            .truth()) {
        // The value is set again on each step that the shot still touches the ghost.
        Var(self, v_freezed) = kFreeze;
        if (Builtin(self, b_sprite_index).get() != CValue(spr::ghost_frozen)) Builtin(self, b_sprite_index) = spr::ghost_frozen;
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_ghost, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_ghost) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_ghost", &Script);
GameGlobalScript g_file("scr_enemy_move_ghost", 10, &FileInit);

}  // namespace
