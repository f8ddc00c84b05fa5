// objLavaTop: a top decoration that finds the lava pool 4 px below it and rides
// along at its offset when the pool's level changes; with no lava found in the
// room's first second it removes itself.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

// Step has two phases. Until v_foundLava is set it searches for a pool and, on success, stores the
// instance in v_myLava and the height difference in v_yDif; from then on it just follows that
// pool. The search never starts again, so if the pool goes, the decoration stays where it last
// was.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLavaTop_Create_0, self, other);
    frame.line(1);
    Var(self, v_foundLava) = 0;
    Var(self, v_yDif) = 0;
    Var(self, v_myLava) = -1;
    Var(self, v_iDebug) = 0;
}

// The y of a live instance (undefined when there is none).
CValue YOf(ScriptFrame& frame, const CValue& instance) {
    CValue y;
    for (ZMObjectBase* it : frame.with(instance)) y = Builtin(it, b_y).get();
    return y;
}

bool Exists(ScriptFrame& frame, const CValue& instance) {
    // Sorts out the two "no instance" values first: -1 is Create's start value, and -4 is
    // GameMaker's noone, which instance_place gives when it meets nothing.
    return instance != CValue(-1) && instance != CValue(-4) && frame.call(fn_instance_exists, instance).truth();
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objLavaTop_Step_0, self, other);
    const CValue x = Builtin(self, b_x).get();
    frame.line(1);
    if (Var(self, v_foundLava).get() != CValue(0)) {
        const CValue lava = Var(self, v_myLava).get();
        if (Exists(frame, lava)) {
            // Undoes the subtraction made when the pool was found: found at y 96 with the lava at
            // 100, v_yDif is 4, and lava rising to 90 puts the top at 86.
            const CValue target = YOf(frame, lava) - Var(self, v_yDif).get();
            if (Builtin(self, b_y).get() != target) {
                Builtin(self, b_y) = target;
                if (Var(self, v_iDebug).get() > CValue(0))
                    frame.call(fn_scr_debug_message, CValue("LAVA FOUND: ") + frame.call(fn_string, YOf(frame, lava)) +
                                                         CValue(" DIFF: ") +
                                                         frame.call(fn_string, Var(self, v_yDif).get()) +
                                                         CValue(" POSY: ") + frame.call(fn_string, target));
            }
        }
    } else {
        frame.line(2);
        const CValue below = Builtin(self, b_y).get() + CValue(4);
        // The front lava is tried only when the room holds no o_lava at all, not merely none at
        // this spot.
        if (frame.call(fn_instance_exists, obj::o_lava).truth())
            Var(self, v_myLava) = frame.call(fn_instance_place, x, below, obj::o_lava);
        else if (frame.call(fn_instance_exists, obj::o_lava_front).truth())
            Var(self, v_myLava) = frame.call(fn_instance_place, x, below, obj::o_lava_front);
        frame.line(3);
        const CValue lava = Var(self, v_myLava).get();
        if (Exists(frame, lava)) {
            // Measured, not taken to be 4: the search proves an overlap 4 px down, while the
            // pool's own y may lie elsewhere.
            Var(self, v_yDif) = YOf(frame, lava) - Builtin(self, b_y).get();
            Var(self, v_foundLava) = 1;
        } else if (Global(gv_time_room).get() > CValue(1)) {
            frame.line(4);
            frame.call(fn_scr_debug_message, CValue("LAVA _ TOP DESTROYED AT X: ") + frame.call(fn_string, x) +
                                                 CValue(" Y: ") + frame.call(fn_string, Builtin(self, b_y).get()));
            frame.call(fn_instance_destroy);
        }
    }
    frame.line(5);
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? 0 : 1;
}

GameEvent g_create("objLavaTop", EVENT_CREATE, 0, &Create);
GameEvent g_step("objLavaTop", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
