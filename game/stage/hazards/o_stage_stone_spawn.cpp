// o_stage_stone_spawn: drops a glowing stone from its height at a random
// offset every few seconds while it is near the view, one stone at a time.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Drops stones on a self-renewing alarm. Each alarm checks the distance to the view, rolls the
// next delay, and then either looks after the last stone or makes a new one. v_mystone ties the
// alarms together: it holds the last stone's instance, or -1 when a new one may be made.
constexpr int kStoneDepth = 850;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_stone_spawn_Create_0, self, other);
    frame.line(1);
    Var(self, v_time_min) = 120;
    Var(self, v_time_max) = 360;
    Var(self, v_ispare) = 128;
    Var(self, v_time_roll) = frame.call(fn_irandom_range, Var(self, v_time_min).get(), Var(self, v_time_max).get());
    Var(self, v_mystone) = -1;
    Var(self, v_oov) = 0;
    frame.line(7);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = 0;
    // The first stone has to wait for this alarm too, 120 to 360 steps after creation.
    Builtin(self, b_alarm, 0) = Var(self, v_time_roll).get();
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_stone_spawn_Alarm_0, self, other);
    const CValue x = Builtin(self, b_x).get();
    const CValue spare = Var(self, v_ispare).get();
    frame.line(1);
    // Only x is compared, with 128 pixels of margin on both sides, so a spawner far above or below
    // the view still counts as near.
    Var(self, v_oov) = x > Global(gv_view_x).get() - spare && x < Global(gv_view_xw).get() + spare ? 0 : 1;
    frame.line(2);
    Var(self, v_time_roll) = frame.call(fn_irandom_range, Var(self, v_time_min).get(), Var(self, v_time_max).get());
    frame.line(3);
    if (Var(self, v_oov).get() == CValue(0)) {
        if (Var(self, v_mystone).get() != CValue(-1)) {
            // Finding the stone gone only clears the slot. The next stone comes at the following
            // alarm at the earliest, so at least another 120 steps pass.
            if (!frame.call(fn_instance_exists, Var(self, v_mystone).get()).truth()) Var(self, v_mystone) = -1;
        } else {
            frame.line(6);
            // Whole pixels from -128 to 128, so a spawner at x 500 drops between 372 and 628.
            const CValue offset = frame.call(fn_irandom_range, CValue(0) - spare, spare);
            Var(self, v_mystone) =
                frame.call(fn_scr_create_depth, x + offset, Builtin(self, b_y).get(), kStoneDepth, obj::o_stage_stone);
        }
    }
    frame.line(10);
    // Set on every path, out of view included; otherwise the spawner would go quiet for good.
    Builtin(self, b_alarm, 0) = Var(self, v_time_roll).get();
}

GameEvent g_create("o_stage_stone_spawn", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_stage_stone_spawn", EVENT_ALARM, 0, &Alarm0);

}  // namespace
