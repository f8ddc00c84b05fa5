// o_stage_puzzle: a puzzle plate that plays its note when stepped on or shot.
// In sequence mode its digit joins its tier's sequence, which the puzzle
// rules judge; a solved plate sets its unlock flag. In timed mode a press
// holds the flag for `iTimerInit` frames, ticking, and then clears it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"
#include "game/stage/movers/puzzle_sequence.h"

namespace {

// Runs the whole plate from its draw event. Draw first decides between ShowSolved and Unsolved,
// which set the frame and lights, then paints the plate, and last lets TimedPress run a countdown
// that is under way. Plates of a tier share one sequence string, and gv_stage_puzzle_lock is
// shared by all plates. The verdict on a sequence comes back through v_solved, which these methods
// only read after Create.
constexpr int32_t kRed = 255;
// Colours hold blue in the high byte and red in the low one: 16776960 is 0xFFFF00, full blue and
// green without red.
constexpr int32_t kAqua = 16776960;
constexpr int32_t kWhite = 16777215;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_puzzle_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
    Var(self, v_tier) = 0;
    Var(self, v_myid) = 1;
    // 0 is sequence mode; values above 0 are timed mode.
    Var(self, v_iMode) = 0;
    Var(self, v_pressed) = 0;
    Var(self, v_solved) = 0;
    Var(self, v_failUnlock) = 0;
    Var(self, v_elements) = 0;
    // -1 asks HoldLight to make the light on its first call.
    Var(self, v_myred) = -1;
    Var(self, v_myblu) = -1;
    Builtin(self, b_image_index) = 0;
    Builtin(self, b_image_speed) = 0;
    Var(self, v_iTimerInit) = 600;
    Var(self, v_iTimer) = Var(self, v_iTimerInit).get();
    Var(self, v_iModeActive) = 0;
    Var(self, v_tierReported) = 0;
    frame.line(2);
    frame.call(fn_scr_light_create, spr::round_shot_light, Builtin(self, b_x).get(), Builtin(self, b_y).get(), 1, kAqua);
}

// Keeps the light `slot` on the plate, making it in `colour` while it is -1.
void HoldLight(ScriptFrame& frame, ZMObjectBase* self, const NameSlot& slot, int32_t colour) {
    const CValue light = Var(self, slot).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Only -1 leads to a new light. A slot with the id of a destroyed light matches neither
    // branch, so the red light that ShowSolved removes is not made again.
    if (frame.call(fn_instance_exists, light).truth() && light > CValue(0))
        frame.call(fn_scr_light_step_ext, light, x, y, 1, 1, 0, 1, 0.8);
    else if (light == CValue(-1))
        Var(self, slot) = frame.call(fn_scr_light_create, spr::round_shot_light, x, y, 1, colour);
}

void ShowSolved(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(10);
    Builtin(self, b_image_index) = 2;
    // A plate that counts as solved merely because its flag was already set skips this part: it
    // has no flag to set and no sounds to stop.
    if (Var(self, v_solved).get() == CValue(1)) {
        // Unlock id 0 names no flag.
        const CValue unlockid = Var(self, v_unlockid).get();
        if (unlockid != CValue(0)) door_flag_set(frame, unlockid, 1);
        for (const int sound : {128, 129, 130, 131})
            if (frame.call(fn_audio_is_playing, sound).truth()) frame.call(fn_audio_stop_sound, sound);
    }
    frame.line(11);
    const CValue red = Var(self, v_myred).get();
    if (frame.call(fn_instance_exists, red).truth() && red > CValue(0)) frame.call(fn_scr_light_destroy, red);
    HoldLight(frame, self, v_myblu, kAqua);
}

// A tier outside the three sequence strings takes no press; said once.
bool TierUsable(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue tier = Var(self, v_tier).get();
    if (puzzle_tier_valid(tier)) return true;
    if (Var(self, v_tierReported).get() == CValue(0)) {
        frame.call(fn_show_debug_message, CValue("o_stage_puzzle: tier ") + frame.call(fn_string, tier) +
                                              CValue(" is not 0, 1 or 2; the plate takes no press"));
        Var(self, v_tierReported) = 1;
    }
    return false;
}

// Returns whether the player stands on the plate.
bool Unsolved(ScriptFrame& frame, ZMObjectBase* self) {
    const bool sequence = Var(self, v_iMode).get() == CValue(0);
    const CValue tier = Var(self, v_tier).get();
    frame.line(20);
    // Runs before the press is read, so a digit added further down is first judged by a later
    // call.
    if (sequence) frame.call(fn_scr_stage_puzzle_solutions, tier);
    HoldLight(frame, self, v_myred, kRed);
    frame.line(21);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const bool colpla = frame.call(fn_place_meeting, x, y, obj::o_player).truth();
    const bool colfir = frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth();
    // Once the player has stepped on a sequence plate, shots no longer press plates while the lock
    // holds.
    if (sequence && colpla) Global(gv_stage_puzzle_lock) = 1;
    const bool shot = colfir && Global(gv_stage_puzzle_lock).get() == CValue(0);
    frame.line(22);
    // TierUsable comes last, so its message appears on an actual press and not while the plate is
    // idle.
    if ((colpla || shot) && Global(gv_player_dash).get() == CValue(0) && TierUsable(frame, self)) {
        if (Var(self, v_pressed).get() == CValue(0)) {
            // A player still on a timed plate when the time runs out finds v_pressed at 0 but
            // v_iModeActive at 1. This test keeps that from counting as a new press.
            const bool take = sequence || !(Var(self, v_iModeActive).get() > CValue(0));
            if (take) {
                const CValue id = Var(self, v_myid).get();
                // Ids 1 to 4 play sounds 38 to 41. Other ids are silent, yet still join the
                // sequence.
                for (int n = 1; n <= 4; ++n)
                    if (id == CValue(n)) frame.call(fn_scr_sfx, 37 + n);
                // Appends the id as text: sequence 12 and id 3 give 123. v_pressed then keeps the
                // plate from adding its digit again on the next frame.
                if (sequence)
                    puzzle_sequence_set(tier, frame.call(fn_string, puzzle_sequence(tier)) + frame.call(fn_string, id));
                else
                    Var(self, v_iModeActive) = 1;
            }
        }
        Var(self, v_pressed) = 1;
    }
    Builtin(self, b_image_index) = Var(self, v_pressed).get();
    return colpla;
}

// Called after Unsolved in the same draw, so a press takes effect at once. The first draw sets the
// flag without counting; with 600 frames the next 600 count down and the one after clears the
// flag.
void TimedPress(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue unlockid = Var(self, v_unlockid).get();
    frame.line(40);
    if (Var(self, v_iTimer).get() > CValue(0)) {
        if (door_flag(unlockid) == CValue(0) && unlockid != CValue(0)) {
            door_flag_set(frame, unlockid, 1);
        } else if (Global(gv_stop).get() == CValue(0)) {
            frame.call(fn_scr_sfx, 85);
            Var(self, v_iTimer) -= 1;
        }
        return;
    }
    frame.line(41);
    if (door_flag(unlockid) > CValue(0) && unlockid != CValue(0)) door_flag_set(frame, unlockid, 0);
    // The plate is armed again only after the player has left it; until then the timer stays at 0.
    if (!frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
        Var(self, v_iModeActive) = 0;
        Var(self, v_iTimer) = Var(self, v_iTimerInit).get();
    }
    Var(self, v_pressed) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_puzzle_Draw_0, self, other);
    const CValue unlockid = Var(self, v_unlockid).get();
    frame.line(1);
    // Timed plates are left out, since their flag means a running countdown and not a solved
    // puzzle.
    const bool solvedBefore = unlockid != CValue(0) && Global(gv_time_room).get() > CValue(0) &&
                              door_flag(unlockid) > CValue(0) && Var(self, v_iMode).get() == CValue(0);
    frame.line(2);
    // A timed flag is cleared during loading, so it does not stay set without a countdown to end
    // it.
    if (door_flag(unlockid) > CValue(0) && Global(gv_loading).get() > CValue(0) && Var(self, v_iMode).get() > CValue(0))
        door_flag_set(frame, unlockid, 0);
    frame.line(3);
    bool colpla = false;
    if (Var(self, v_solved).get() == CValue(1) || solvedBefore)
        ShowSolved(frame, self);
    else
        colpla = Unsolved(frame, self);
    frame.line(30);
    // Read after the branch above, which sets the frame. Frames 1 and 2, pressed and solved, keep
    // their own look; other plates show the locked frame unless the player stands on them.
    const CValue index = Builtin(self, b_image_index).get();
    if (Global(gv_stage_puzzle_lock).get() > CValue(0) && !colpla && Var(self, v_solved).get() == CValue(0) &&
        index != CValue(1) && index != CValue(2))
        frame.call(fn_draw_sprite_ext, spr::spr_269, 3, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                   Builtin(self, b_image_xscale).get(), Builtin(self, b_image_yscale).get(),
                   Builtin(self, b_image_angle).get(), kWhite, 1);
    else
        frame.call(fn_draw_self);
    frame.line(31);
    if (Global(gv_zdebug).get() > CValue(0))
        frame.call(fn_draw_text_pixel, frame.call(fn_string, Var(self, v_myid).get()), Builtin(self, b_x).get(),
                   Builtin(self, b_y).get() - CValue(16), 1, 1, kWhite, 1, 0, 0);
    frame.line(32);
    if (Var(self, v_iModeActive).get() > CValue(0)) TimedPress(frame, self);
}

GameEvent g_create("o_stage_puzzle", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_puzzle", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
