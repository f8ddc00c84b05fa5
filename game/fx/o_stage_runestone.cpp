// o_stage_runestone: a rune stone that, once active, opens frame by frame
// while the player stands more than 64 px to one side facing away from it,
// and closes again otherwise; it holds during a stop.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Runs the stone from alarm 0 instead of a step event: each tick tests where the player stands and
// looks, then moves image_index one frame towards open or closed. The animation speed stays 0, so
// the frame changes only by these ticks. v_open records the wish to open, not that the last frame
// is reached.
constexpr double kReach = 64;
constexpr double kOpenFrame = 4;
constexpr double kTick = 10;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_runestone_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    Var(self, v_active) = 0;
    Var(self, v_open) = 0;
    Builtin(self, b_alarm, 0) = 15;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_runestone_Alarm_0, self, other);
    frame.line(1);
    if (Global(gv_stop).get() == CValue(0) && Var(self, v_active).get() == CValue(1)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue px = Global(gv_playerx).get();
        const CValue look = Global(gv_look_dir).get();
        // With the stone at 100, a player at 170 looking right (1) counts as away; at 164 exactly,
        // or looking left, not.
        const bool away = (px > x + CValue(kReach) && look == CValue(1)) || (px < x - CValue(kReach) && look == CValue(-1));
        Var(self, v_open) = away ? 1 : 0;
        frame.line(2);
        const CValue index = Builtin(self, b_image_index).get();
        if (away) {
            // From frame 0, four ticks reach frame 4, and further ticks hold it there.
            if (index < CValue(kOpenFrame)) {
                Builtin(self, b_image_index) = index + CValue(1);
            } else {
                Builtin(self, b_image_index) = kOpenFrame;
                Builtin(self, b_image_speed) = 0;
            }
        } else if (index > CValue(0)) {
            Builtin(self, b_image_index) = index - CValue(1);
        } else {
            Builtin(self, b_image_index) = 0;
            Builtin(self, b_image_speed) = 0;
        }
    }
    frame.line(3);
    // An alarm fires once, so it is rearmed outside the condition; otherwise one stop or inactive
    // tick would end the checks for good.
    Builtin(self, b_alarm, 0) = kTick;
}

GameEvent g_create("o_stage_runestone", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_runestone", EVENT_ALARM, 0, &Alarm0);

}  // namespace
