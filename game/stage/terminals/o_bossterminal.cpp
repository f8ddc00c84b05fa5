// o_bossterminal: a wall terminal that sets its stage flag once when the player
// presses up at it, if its room's requirement holds: a guardian defeated (the
// Energy Hub, Heat City, Harvester IV, the Gaea Camp and Portal), the arena won
// or most of the hub charged; the Drone Arena's terminal starts the arena. A
// refused press sounds once. In the Dronetek HQ a terminal without a flag ends
// a running home run. All of it runs in the Draw event.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/terminals/folder_names.h"

namespace {

constexpr int32_t kWhite = 16777215;
constexpr int32_t kLightGrey = 12632256;

// Takes the boss's index in the stage_boss list; any value above 0 counts as defeated.
bool Defeated(const CValue& boss) { return door_list_get(v_stage_boss, boss) > CValue(0); }

// The boss a guardian terminal asks for by its flag, in the rooms with a table;
// 0 leaves iamboss as it is.
int32_t GuardianOf(int32_t room, double unlockid) {
    // The flag number arrives as a double. One with a fraction, such as 2.5, becomes -1, which
    // matches no case and gives 0 instead of being cut down to 2.
    const int id = unlockid == double(int(unlockid)) ? int(unlockid) : -1;
    if (room == rm::rm_stage_bossroom) {
        switch (id) {
            case 1: return 2;
            case 2: return 5;
            case 3: return 6;
            case 4: return 7;
            default: return 0;
        }
    }
    if (room == rm::rm_stage_ionGaeaCity) {
        switch (id) {
            case 2: return 15;
            case 3: return 9;
            case 4: return 22;
            default: return 0;
        }
    }
    if (room == rm::rm_stage_ionByCity) {
        switch (id) {
            case 1: return 12;
            case 2: return 20;
            case 3: return 17;
            case 4: return 8;
            case 5: return 21;
            default: return 0;
        }
    }
    return 0;
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bossterminal_Create_0, self, other);
    frame.line(1);
    Var(self, v_myid) = 0;
    Var(self, v_unlockid) = 0;
    // Terminals start out usable, and only the four rooms below start locked, to be opened by
    // Requirement. A room that Requirement doesn't handle keeps this 1.
    Var(self, v_canDo) = 1;
    const CValue room = Builtin(self, b_room).get();
    if (room == CValue(rm::rm_stage_bossroom) || room == CValue(rm::rm_stage_ionByCity) ||
        room == CValue(rm::rm_stage_ionGaeaCity) || room == CValue(rm::rm_stage_ionPaxTrap))
        Var(self, v_canDo) = 0;
    frame.line(5);
    Var(self, v_iamboss) = 0;
    Var(self, v_canSound) = 0;
    Var(self, v_implus) = 0;
    Var(self, v_mytx) = frame.call(fn_scr_text, 216);
    frame.call(fn_scrScanInit);
}

// Draw runs this on each frame while the terminal's flag is unset, and before Use, so a
// requirement met during the visit counts at once. In the boss room and the two cities canDo is
// only raised here, never lowered.
void Requirement(ZMObjectBase* self, int32_t room, const CValue& unlockid) {
    const double id = unlockid.real();
    if (room == rm::rm_stage_ionDark) {
        // Only flag 6 has a requirement in this room; terminals with other flags stay usable as
        // Create left them.
        if (id == 6) Var(self, v_canDo) = Defeated(15) ? 1 : 0;
    } else if (room == rm::rm_stage_bossroom) {
        if (id >= 5 && id <= 8) Var(self, v_iamboss) = 0;
        else if (const int32_t boss = GuardianOf(room, id); boss != 0) Var(self, v_iamboss) = boss;
        if (id > 0 && id < 9 && Defeated(Var(self, v_iamboss).get())) Var(self, v_canDo) = 1;
        // The arena value must be exactly 10; a lower one leaves the terminal locked.
        if (id == 9 && Global(gv_arena).get() == CValue(10)) Var(self, v_canDo) = 1;
        if (id == 10) {
            CValue sum = 0;
            for (int32_t i = 1; i <= 9; ++i) sum = sum + door_flag(i);
            // With flags of 0 or 1, seven of the nine must be set; six aren't enough.
            if (sum > CValue(6)) Var(self, v_canDo) = 1;
        }
        // These four have no guardian and open unconditionally, whatever the test on iamboss gave
        // above.
        if (id >= 5 && id <= 8) Var(self, v_canDo) = 1;
    } else if (room == rm::rm_stage_ionGaeaCity || room == rm::rm_stage_ionByCity) {
        if (const int32_t boss = GuardianOf(room, id); boss != 0) Var(self, v_iamboss) = boss;
        if (Defeated(Var(self, v_iamboss).get())) Var(self, v_canDo) = 1;
    } else if (room == rm::rm_stage_ionPaxTrap) {
        Var(self, v_iamboss) = 4;
        // Worked out anew on each frame, so here canDo follows the boss entry both ways.
        Var(self, v_canDo) = Defeated(4) ? 1 : 0;
    } else if (room == rm::rm_stage_arena || room == rm::rm_stage_emperor) {
        Var(self, v_canDo) = 1;
    }
}

void Use(ScriptFrame& frame, ZMObjectBase* self, int32_t room, const CValue& unlockid) {
    frame.line(40);
    // This is a held state and not a fresh press. A successful use still happens once, because the
    // flag set below sends the next Draw into its used branch.
    const bool up = Global(gv_move_up).get() > CValue(0);
    if (up && Var(self, v_canDo).get() == CValue(1)) {
        frame.call(fn_scr_sfx, 35);
        // Set ahead of scr_save, so the save call runs with the flag already in place; the arena
        // start below keeps the same order.
        door_flag_set(frame, unlockid, 1);
        if (room == rm::rm_stage_bossroom || room == rm::rm_stage_ionGaeaCity) {
            frame.call(fn_scr_popup, Var(self, v_mytx).get(), kWhite);
            frame.call(fn_scr_save);
        } else if (room == rm::rm_stage_descent) {
            frame.call(fn_scr_popup, frame.call(fn_scr_text, 239), kWhite);
        } else if (room == rm::rm_stage_arena) {
            Global(gv_arena) = 1;
            frame.call(fn_scr_save);
        }
    } else if (up) {
        frame.line(52);
        // canSound keeps a held key from repeating the refusal sound each frame. Letting go of up,
        // or stepping away in Draw, sets it again.
        if (Var(self, v_canSound).get() == CValue(1)) {
            frame.call(fn_scr_sfx, 82);
            Var(self, v_canSound) = 0;
        }
        if (room == rm::rm_stage_bossroom && unlockid == CValue(10))
            frame.call(fn_scr_popup, frame.call(fn_scr_text, 206), kLightGrey);
    } else {
        Var(self, v_canSound) = 1;
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bossterminal_Draw_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? 0 : 1;
    frame.line(2);
    frame.call(fn_scrScanStep);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const int32_t room = Builtin(self, b_room).get().toInt();
    const CValue unlockid = Var(self, v_unlockid).get();
    const bool touching = frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    frame.line(10);
    // A terminal with flag 0 has nothing to unlock, and only in the emperor room does it do
    // anything.
    if (unlockid != CValue(0)) {
        if (door_flag(unlockid) != CValue(0)) {
            if (Builtin(self, b_sprite_index).get() != CValue(spr::boss_terminal_used)) Builtin(self, b_sprite_index) = spr::boss_terminal_used;
        } else {
            if (Builtin(self, b_sprite_index).get() != CValue(spr::boss_terminal_unused)) Builtin(self, b_sprite_index) = spr::boss_terminal_unused;
            // Must come before Use, which reads the canDo worked out here.
            Requirement(self, room, unlockid);
            if (touching) Use(frame, self, room, unlockid);
            else Var(self, v_canSound) = 1;
            frame.line(60);
            // The availability sign is drawn only when the terminal's origin lies strictly inside
            // the view.
            if (Var(self, v_canDo).get() > CValue(0) && x > Global(gv_view_x).get() && x < Global(gv_view_xw).get() &&
                y > Global(gv_view_y).get() && y < Global(gv_view_yh).get()) {
                Var(self, v_implus) += 0.1;
                // implus gains 0.1 a frame and is floored, so the sign moves to its next image
                // about every ten drawn frames.
                frame.call(fn_draw_sprite, spr::boss_terminal_availability, frame.call(fn_floor, Var(self, v_implus).get()), x, y);
                // A sub-image of -1 makes the marker follow the terminal's own image index.
                if (room == rm::rm_stage_bossroom) frame.call(fn_draw_sprite, spr::marker, -1, x + CValue(32), y);
            }
        }
    } else if (room == rm::rm_stage_emperor) {
        frame.line(70);
        // Each sum works as an "or": either up input will do, and so will either a running home
        // run or debug mode.
        if (touching && Global(gv_move_up).get() + Global(gv_look_up).get() > CValue(0) &&
            Global(gv_homerun).get() + Global(gv_zdebug).get() > CValue(0)) {
            Global(gv_homerun) = 1;
            Global(gv_homerun_skip) = 1;
            Global(gv_homerun_time) = 0;
            Global(gv_killall) = 1;
            frame.call(fn_scr_debugmsg, "*** CHEAP END VIA TERMINAL ***");
            frame.call(fn_scr_sfx, 35);
        }
    }
    frame.line(80);
    // In debug mode the terminal's flag number is drawn 32 pixels above it, 0 included.
    if (Global(gv_zdebug).get() > CValue(0))
        frame.call(fn_draw_text_pixel, frame.call(fn_string, unlockid), x, y - CValue(32), 1, 1, kWhite, 1, 0, 0);
}

GameEvent g_create("o_bossterminal", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_bossterminal", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
