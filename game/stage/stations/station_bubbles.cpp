// The bubble bursts and oxygen refill the refill stations share.
#include "game/builtin_names.h"
#include "game/stage/stations/folder_names.h"
#include "game/stage/stations/station_bubbles.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

constexpr double kOxygenPerStep = 10;

}  // namespace

void Station_ArmBubbles(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue speed = Builtin(self, b_room_speed).get();
    // An alarm counts steps, hence the factor of the room speed: at 60 steps a second the delay
    // falls between 18 and 60 steps.
    Builtin(self, b_alarm, 0) = frame.call(fn_random_range, CValue(0.3) * speed, speed);
}

void Station_Create(ScriptFrame& frame, ZMObjectBase* self) {
    Builtin(self, b_image_speed) = 0.2;
    Station_ArmBubbles(frame, self);
    // eima at 1 means the tank-full sound may play, and oxyfill at 0 that the refill sound hasn't
    // yet. The jetpack station uses the same pair.
    Var(self, v_eima) = 1;
    Var(self, v_oxyfill) = 0;
}

void Station_Bubbles(ScriptFrame& frame, ZMObjectBase* self) {
    if (Global(gv_details).get() > CValue(0) && Global(gv_stop).get() == CValue(0) &&
        !frame.call(fn_scr_outofview).truth()) {
        // The count is drawn once before the loop; drawn in the loop condition, it would change on
        // each pass.
        const int count = frame.call(fn_irandom_range, 1, 3).toInt();
        for (int i = 0; i < count; ++i)
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get() + frame.call(fn_random_range, -2, 2),
                       Builtin(self, b_y).get() + frame.call(fn_random_range, -2, 2), 500, obj::o_fx_bubbles);
    }
    // Outside the condition on purpose: an alarm fires once, so without this a single one during a
    // freeze or out of view would end the bubbles for good.
    Station_ArmBubbles(frame, self);
}

void Station_RefillOxygen(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue max = Global(gv_player_oxygen_max).get();
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
        // With a maximum of 100, 85 becomes 95; the next step would reach 105, so the other branch
        // sets exactly 100 and plays the full sound.
        if (Global(gv_player_oxygen).get() + CValue(kOxygenPerStep) < max) {
            Global(gv_player_oxygen) += kOxygenPerStep;
            if (Var(self, v_oxyfill).get() == CValue(0)) {
                frame.call(fn_scr_sfx, 115);
                Var(self, v_oxyfill) = 1;
            }
        } else {
            if (Var(self, v_eima).get() == CValue(1)) {
                frame.call(fn_scr_sfx, 28);
                Var(self, v_eima) = 0;
            }
            Global(gv_player_oxygen) = max;
        }
    } else if (Global(gv_player_oxygen).get() < max) {
        Var(self, v_eima) = 1;
        Var(self, v_oxyfill) = 0;
    }
}
