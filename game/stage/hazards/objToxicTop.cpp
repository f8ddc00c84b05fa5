// objToxicTop: a top decoration that sits on the y of the nearest toxic pool and
// follows it. While it has found none it goes to the room's top edge; if every
// toxic pool has gone, it stays where it is.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/hazards/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objToxicTop_Create_0, self, other);
    frame.line(1);
    Var(self, v_foundLava) = 0;
}

// The y of the toxic pool nearest to the top; false when there is none.
bool NearestY(ScriptFrame& frame, ZMObjectBase* self, CValue* y) {
    const CValue pool = frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_toxic);
    bool found = false;
    for (ZMObjectBase* it : frame.with(pool)) {
        *y = Builtin(it, b_y).get();
        found = true;
    }
    return found;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objToxicTop_Step_0, self, other);
    CValue y;
    frame.line(1);
    if (Var(self, v_foundLava).get() != CValue(0)) {
        if (NearestY(frame, self, &y) && Var(self, v_foundLava).get() != y) Var(self, v_foundLava) = y;
    } else if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_toxic).truth()) {
        frame.line(2);
        if (NearestY(frame, self, &y)) Var(self, v_foundLava) = y;
    }
    frame.line(3);
    if (Builtin(self, b_y).get() != Var(self, v_foundLava).get()) Builtin(self, b_y) = Var(self, v_foundLava).get();
    frame.line(4);
    Builtin(self, b_image_speed) = Global(gv_stop).get() != CValue(0) ? 0 : 1;
}

GameEvent g_create("objToxicTop", EVENT_CREATE, 0, &Create);
GameEvent g_step("objToxicTop", EVENT_STEP, EVENT_STEP_NORMAL, &Step);

}  // namespace
