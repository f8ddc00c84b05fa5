// The tutorial hints and the cable task of the player's Draw event.
#include "game/builtin_names.h"
#include "game/player/folder_names.h"
#include "game/player/o_player_hints.h"

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

// Adds room-bound guidance to the player's drawing. PlayerDraw_Hints checks the room and the state
// of play, then lets Fade advance the opacity before DrawHint uses it. Both hints share v_dwTime
// and v_dwAlpha on the player, so time used up by one is gone for the other unless it is refilled.
// PlayerDraw_CableTask is separate: it guides the player between two drones and, on completion,
// records a stage flag and switches itself off.
constexpr double kWhite = 16777215;
// GameMaker orders colours blue, green, red: this is 0xFFFF00, full blue and green without red.
constexpr double kCyan = 16776960;

// Fades a hint in over 50 steps, holds it for dwTime steps and fades it out for good.
void Fade(ZMObjectBase* self) {
    // Moves on only when called, so a hint whose conditions lapse keeps its progress. The hold
    // time starts to count once the opacity has reached 1.
    if (Var(self, v_dwTime).get() > CValue(0)) {
        if (Var(self, v_dwAlpha).get() < CValue(1))
            Var(self, v_dwAlpha) += 0.02;
        else
            Var(self, v_dwTime) -= 1;
    } else if (Var(self, v_dwAlpha).get() > CValue(0)) {
        Var(self, v_dwAlpha) -= 0.02;
    }
}

void DrawHint(ScriptFrame& frame, ZMObjectBase* self, const CValue& text) {
    if (!(Var(self, v_dwAlpha).get() > CValue(0))) return;
    // The text pulses between 0.6 and 0.9 of the fade: at v_dwAlpha 0.5 and blink3 1 it is drawn
    // at 0.45.
    frame.call(fn_draw_text_pixel, frame.call(fn_string, text), Builtin(self, b_x).get(),
               Builtin(self, b_y).get() - CValue(64), 0.5, 0.5, kWhite,
               (CValue(0.6) + CValue(0.3) * Global(gv_blink3).get()) * Var(self, v_dwAlpha).get(), 0, 2);
}

// Play runs with no dialogue, outside hard mode and on a gamepad.
bool HintTime() {
    return Global(gv_control_input).get() == CValue(2) && Global(gv_stop).get() == CValue(0) &&
           Global(gv_dialog).get() == CValue("") && Global(gv_hardmode).get() == CValue(0);
}

bool German() { return Global(gv_language).get() == CValue(1); }

// Reads from the current stage's row of gv_stage_unlock, so the same flag number means a separate
// entry in each stage.
CValue StageFlag(int32_t flag) {
    const CValue table = Global(gv_stage_unlock).get();
    const CValue flags = table[Global(gv_stage_id).get().toInt()];
    return flags[flag];
}

}  // namespace

void PlayerDraw_Hints(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue room = Builtin(self, b_room).get();
    frame.line(101);
    const CValue visited = Global(gv_stage_visited).get();
    // The hint belongs to the stretch between x 400 and 740, both ends excluded, and ends once
    // entry 64 is marked visited or the fire mode leaves 0.
    if (room == CValue(rm::rm_stage_ionFall) && visited[64] == CValue(0) &&
        Global(gv_firemode).get() == CValue(0) && HintTime() && Builtin(self, b_x).get() > CValue(400) &&
        Builtin(self, b_x).get() < CValue(740)) {
        const CValue text = German() ? CValue("WAFFE ZIEHEN MIT \xC3\xA9") : CValue("DRAW WEAPON WITH \xC3\xA9");
        Fade(self);
        DrawHint(frame, self, text);
    }
    frame.line(110);
    if (room == CValue(rm::rm_stage_ionLift)) {
        const bool aiming = Global(gv_autoAim).get() > CValue(0) && Global(gv_move_fire).get() > CValue(0);
        // The wait runs down only after flag 1 is set, so a positive wait holds the hint back
        // until then. The final branch settles it at exactly 0, the value tested below.
        if (StageFlag(1) > CValue(0)) {
            if (Var(self, v_waitForHint).get() > CValue(0))
                Var(self, v_waitForHint) -= 1;
            else
                Var(self, v_waitForHint) = 0;
        }
        frame.line(117);
        if (visited[62] == CValue(0) && !aiming && HintTime() &&
            Var(self, v_waitForHint).get() == CValue(0)) {
            const CValue text = German() ? CValue("ZIELHILFE") : CValue("AUTO AIM");
            // Has to run outside the opacity test: the opacity starts from 0, and only this call
            // raises it.
            Fade(self);
            if (Var(self, v_dwAlpha).get() > CValue(0)) {
                DrawHint(frame, self, text);
                // Sits 12 pixels above the text and follows the fade without the pulse.
                frame.call(fn_draw_sprite_ext, frame.call(fn_scr_ui_buttonsprite), 7, Builtin(self, b_x).get(),
                           Builtin(self, b_y).get() - CValue(76), 1, 1, 0, kWhite, Var(self, v_dwAlpha).get());
            }
        }
    }
}

void PlayerDraw_CableTask(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(140);
    if (Builtin(self, b_room).get() != CValue(rm::rm_stage_ionSchlucht) || !(Var(self, v_wiredSpecial).get() > CValue(0)))
        return;
    // Without anchors there is nothing to carry the cable to.
    if (!frame.call(fn_instance_exists, obj::objNpcDrone).truth()) return;
    // Searching from the top left and top right corners picks one drone for each side, whatever
    // the player's position. With a single drone both results are the same.
    const CValue near = frame.call(fn_instance_nearest, 0, 0, obj::objNpcDrone);
    const CValue far = frame.call(fn_instance_nearest, Builtin(self, b_room_width).get(), 0, obj::objNpcDrone);
    CValue ax, ay, bx, by;
    // Runs for the one instance found and takes its position out of the loop.
    for (ZMObjectBase* a : frame.with(near)) {
        ax = Builtin(a, b_x).get();
        ay = Builtin(a, b_y).get();
    }
    for (ZMObjectBase* b : frame.with(far)) {
        bx = Builtin(b, b_x).get();
        by = Builtin(b, b_y).get();
    }
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(144);
    // The line blinks between opacity 0.4 and 0.
    frame.call(fn_draw_set_alpha, CValue(0.4) - CValue(0.4) * Global(gv_blink3).get());
    frame.call(fn_draw_line_color, x, y - CValue(16), ax, ay - CValue(28), kCyan, kCyan);
    // The drawing opacity is shared state; left as it was, it would fade what is drawn next.
    frame.call(fn_draw_set_alpha, 1);
    frame.line(147);
    // Ten draws make one image step, and the animation stands still during a stop.
    if (Global(gv_stop).get() == CValue(0)) Var(self, v_qAnim) += 0.1;
    const CValue toA = frame.call(fn_point_direction, x, y, ax, ay);
    const CValue toB = frame.call(fn_point_direction, x, y, bx, by);
    const CValue image = frame.call(fn_floor, Var(self, v_qAnim).get());
    frame.line(151);
    // Turned half round from the direction of the target: a drone straight to the right gives 0
    // and is drawn at -180.
    frame.call(fn_draw_sprite_ext, spr::hint_pointers, image, x, y - CValue(16), 1, 1, toA - CValue(180), kWhite, 1);
    frame.call(fn_draw_sprite_ext, spr::hint_pointers, image, x, y - CValue(16), 1, 1, toB - CValue(180), kWhite, 1);
    frame.line(154);
    // The task is completed at the right-hand drone, within 64 pixels and with sprint active. Flag
    // 4 keeps the reward from being given again.
    if (frame.call(fn_distance_to_point, bx, by) < CValue(64) && StageFlag(4) == CValue(0) &&
        Global(gv_move_sprint).get() > CValue(0) && Global(gv_stop).get() == CValue(0)) {
        frame.call(fn_scr_debug_message, "QUEST TASK COMPLETE!");
        frame.call(fn_scrKarma, 1);
        const int32_t stage = Global(gv_stage_id).get().toInt();
        const CValue table = Global(gv_stage_unlock).get();
        CValue flags = table[stage];
        flags[4] = 1;
        // The changed row is stored back explicitly, so the result does not hang on whether the
        // row read above was shared.
        Global(gv_stage_unlock)[stage] = flags;
        Global(gv_stage_flash) = 1;
        frame.call(fn_scr_sfx, 56);
        // Ends the line, the pointers and this check from the next draw on.
        Var(self, v_wiredSpecial) = 0;
    }
}
