// o_stage_spikes: a saw blade. It spins with its running sound, throws a
// player coming down on it, drains the psi shield of a player touching it, and
// freezes harmless for a while under a cryo shot. In the arena room it waits in
// the corner until the arena has advanced far enough.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// The arena room, where a blade waits for the arena's progress.
constexpr int32_t kArenaRoom = 48;

// Runs the blade from the draw event, gated by v_oov, which Alarm0 refreshes and which starts at 0
// so the blade works before the first check. In view, v_freeze decides between the frozen look and
// Active, which handles sound, movement and touching the player. The arena placement comes last
// and uses v_xx and v_yy, the spot recorded here before Draw can move the blade.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_spikes_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_kill) = 0;
    Var(self, v_grav) = 0;
    frame.line(2);
    Var(self, v_mylight) =
        frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, 255);
    frame.line(3);
    Var(self, v_arena_min) = 1;
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_yy) = Builtin(self, b_y).get();
    Var(self, v_freeze) = 0;
    frame.line(4);
    frame.call(fn_scrScanInit);
    Var(self, v_oov) = 0;
    Builtin(self, b_alarm, 0) = 10;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_spikes_Alarm_0, self, other);
    frame.line(1);
    Var(self, v_oov) = frame.call(fn_scr_outofview);
    // The alarm has to be set again each time, or v_oov would keep its last value. The random gap
    // of 8 to 12 spreads the checks of several blades over different steps.
    Builtin(self, b_alarm, 0) = frame.call(fn_irandom_range, 8, 12);
}

void Active(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    // Undoes the freeze: the frozen branch of Draw swaps both sprite and mask, so both are put
    // back together. The test looks at the sprite alone, so a changed mask under the normal sprite
    // stays as it is.
    if (Builtin(self, b_sprite_index).get() != CValue(spr::saw_blade)) {
        Builtin(self, b_sprite_index) = spr::saw_blade;
        Builtin(self, b_mask_index) = spr::saw_blade;
    }
    frame.line(11);
    if (Global(gv_stop).get() == CValue(0)) frame.call(fn_scr_sfx, 107);
    frame.line(12);
    // v_grav starts at 0, so the blade stays put unless something raises it.
    if (Var(self, v_grav).get() > CValue(0)) frame.call(fn_scr_move_gravity);
    frame.line(13);
    // A stop ends the method before the contact test, so a standing blade neither throws nor
    // drains.
    if (Global(gv_stop).get() != CValue(0)) {
        Builtin(self, b_image_speed) = 0;
        return;
    }
    Builtin(self, b_image_speed) = 1;
    const CValue y = Builtin(self, b_y).get();
    if (!frame.call(fn_place_meeting, Builtin(self, b_x).get(), y, obj::o_player).truth()) return;
    frame.line(14);
    // Only a player whose y is at or above the blade's, and who is moving down, is thrown;
    // touching it from below or while rising skips this.
    if (y >= Global(gv_playery).get() && Global(gv_player_vspeed).get() > CValue(0))
        frame.call(fn_scr_player_remote_catapult, 7, 1, 0);
    frame.line(15);
    // Runs on each drawn frame of contact. Psi pays first, 3 a frame or 5 with gv_hardcore and
    // gv_hardmode both at 1; once psi is used up, hp pays instead. With gv_player_shield at 0 this
    // block does nothing.
    if (Global(gv_player_shield).get() > CValue(0)) {
        if (Global(gv_player_psi).get() > CValue(0))
            Global(gv_player_psi) -= CValue(3) + Global(gv_hardcore).get() + Global(gv_hardmode).get();
        else
            frame.call(fn_scr_hpup, -3);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_spikes_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_oov).get() == CValue(0)) {
        frame.line(2);
        if (Global(gv_player_cryo).get() > CValue(0) &&
            frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_bullet_charge)
                .truth())
            Var(self, v_freeze) = Builtin(self, b_room_speed).get() * (CValue(3) - Global(gv_hardmode).get());
        frame.line(3);
        // The test is for exactly 0, which the countdown reaches because it takes whole steps from
        // a whole number. The count holds during a stop and while the blade is out of view.
        if (Var(self, v_freeze).get() != CValue(0)) {
            if (Builtin(self, b_sprite_index).get() != CValue(spr::saw_blade_frozen)) Builtin(self, b_sprite_index) = spr::saw_blade_frozen;
            Builtin(self, b_mask_index) = spr::no_collision_mask;
            if (Global(gv_stop).get() == CValue(0)) Var(self, v_freeze) -= 1;
        } else {
            Active(frame, self);
        }
        frame.line(20);
        frame.call(fn_scrScanStep);
        frame.call(fn_draw_self);
        frame.call(fn_scr_fx_hit);
    }
    frame.line(30);
    // This stays outside the view test, since a blade parked at 0,0 may count as out of view and
    // must still be able to come back. From then on the position is rewritten every frame, so in
    // this room scr_move_gravity can't carry the blade away.
    if (Builtin(self, b_room).get() == CValue(kArenaRoom)) {
        if (Global(gv_arena).get() < Var(self, v_arena_min).get()) {
            Builtin(self, b_x) = 0;
            Builtin(self, b_y) = 0;
        } else {
            Builtin(self, b_x) = Var(self, v_xx).get();
            Builtin(self, b_y) = Var(self, v_yy).get();
        }
    }
}

GameEvent g_create("o_stage_spikes", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_spikes", EVENT_ALARM, 0, &Alarm0);
GameEvent g_draw("o_stage_spikes", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
