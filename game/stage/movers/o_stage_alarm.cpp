// o_stage_alarm: a siren. Its flag (exactly 1) or a raised stage alert,
// seen while in view, switches it on for good: it animates, lights a white
// glow and two red beams that swell in turn, and sounds once; while its flag
// is set it requests the siren every frame, in view or not.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/doors/door_flags.h"
#include "game/stage/movers/folder_names.h"

namespace {

// Draw does all the running work, as there is no Step event. While the alarm is in view and
// gv_stop is 0, it looks for a trigger, calls SwitchOn, and lets Beacon create or update the
// lights. v_active goes from 0 to 2 and is never lowered here, so clearing the flag ends the siren
// requests but not the glow. Destroy gives back the three light handles that Beacon stored.
constexpr int32_t kWhite = 16777215;
// Colours carry red in the lowest byte, so 255 is pure red.
constexpr int32_t kRed = 255;
constexpr int kSiren = 26;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_alarm_Create_0, self, other);
    frame.line(1);
    Var(self, v_unlockid) = 0;
    Var(self, v_active) = 0;
    Var(self, v_sou) = 1;
    // A handle of 0 means that the light has not been created yet; Beacon relies on this.
    Var(self, v_mylight) = 0;
    Var(self, v_mylightl) = 0;
    Var(self, v_mylightr) = 0;
    Var(self, v_offsety) = 0;
    Builtin(self, b_image_speed) = 1;
    frame.line(2);
    frame.call(fn_scrScanInit);
    frame.call(fn_scr_swap_init);
}

// Runs every frame while a trigger holds, and twice in a frame when flag and alert are both up.
// v_sou keeps its sound to a single request.
void SwitchOn(ScriptFrame& frame, ZMObjectBase* self) {
    Var(self, v_active) = 2;
    if (Var(self, v_sou).get() > CValue(0)) {
        frame.call(fn_scr_sfx, kSiren);
        Var(self, v_sou) = 0;
    }
}

void Beacon(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue beamY = y - Var(self, v_offsety).get();
    // v_mylight stands for all three lights, so they have to be created together. The first frame
    // only creates them; the updates begin with the next one.
    if (Var(self, v_mylight).get() == CValue(0)) {
        Var(self, v_mylight) = frame.call(fn_scr_light_create_ext, spr::round_shot_light, x, y, 1, 1, kWhite, 1, 0.1, 0.7, 1, 0);
        Var(self, v_mylightl) =
            frame.call(fn_scr_light_create_ext, spr::light_beam, x + CValue(12), beamY, 2, 1, kRed, 1, 0.6, 0.6, 1, 90);
        Var(self, v_mylightr) =
            frame.call(fn_scr_light_create_ext, spr::light_beam, x - CValue(12), beamY, 2, 1, kRed, 1, 0.6, 0.6, 1, 270);
        return;
    }
    frame.call(fn_scr_light_step_ext, Var(self, v_mylight).get(), x, y, 1, 1, 0, 1, 0.4);
    // One swing value drives both beams in opposition, the right one taking what the left leaves.
    // With s at 0.5 the left beam gets 0.25 and 0.5, the right one 0.75 and 1.5.
    const CValue s = frame.call(fn_scr_swap, 0.1, 2, 0.02, 1, 1);
    frame.call(fn_scr_light_step_ext, Var(self, v_mylightl).get(), x, beamY, s * CValue(0.5), s, 90, 1,
               s * CValue(0.5));
    frame.call(fn_scr_light_step_ext, Var(self, v_mylightr).get(), x, beamY, CValue(1) - s * CValue(0.5),
               CValue(2) - s, 270, 1, CValue(1) - s * CValue(0.5));
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_alarm_Draw_0, self, other);
    const CValue unlockid = Var(self, v_unlockid).get();
    frame.line(1);
    if (!frame.call(fn_scr_outofview).truth()) {
        frame.call(fn_scrScanStep);
        frame.call(fn_draw_self);
        frame.call(fn_scr_fx_hit);
        frame.line(2);
        if (Global(gv_stop).get() != CValue(0)) {
            Builtin(self, b_image_speed) = 0;
        } else {
            if (unlockid != CValue(0) && door_flag(unlockid) == CValue(1)) SwitchOn(frame, self);
            if (Global(gv_stage_alert).get() > CValue(0)) SwitchOn(frame, self);
            frame.line(3);
            // An alarm that is not yet on is held on frame 8. Both branches set the speed again
            // each frame, which also undoes the 0 left by a stop.
            if (Var(self, v_active).get() != CValue(2)) {
                Builtin(self, b_image_index) = 8;
                Builtin(self, b_image_speed) = 0;
            } else {
                Builtin(self, b_image_speed) = 0.06;
                Beacon(frame, self);
            }
        }
    }
    frame.line(10);
    // Stands outside the view and stop tests on purpose of the siren carrying on there. Any flag
    // above 0 is enough here, while lighting the beacon takes exactly 1.
    if (unlockid != CValue(0) && door_flag(unlockid) > CValue(0)) frame.call(fn_scr_sfx, kSiren);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_alarm_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    frame.call(fn_scr_light_destroy, Var(self, v_mylightl).get());
    frame.call(fn_scr_light_destroy, Var(self, v_mylightr).get());
}

GameEvent g_create("o_stage_alarm", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_alarm", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_destroy("o_stage_alarm", EVENT_DESTROY, 0, &Destroy);

}  // namespace
