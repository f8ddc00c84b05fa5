// objAttackPillar: a passive pillar that only draws itself; its creation and
// removal go to the debug log.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// Four events are tied to handlers that keep no state of their own: creation and destruction each
// log a message, and drawing paints the instance. Nothing here moves or times the pillar, so its
// removal has to come from elsewhere.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackPillar_Create_0, self, other);
    frame.line(1);
    // Both coordinates are turned into text first, because GameMaker script does not join text and
    // numbers with a plus.
    frame.call(fn_scr_debug_message, CValue("PILLAR CREATED at ") + frame.call(fn_string, Builtin(self, b_x).get()) +
                                         CValue(" ") + frame.call(fn_string, Builtin(self, b_y).get()));
}

void Nothing(ZMObjectBase*, ZMObjectBase*) {}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackPillar_Draw_0, self, other);
    frame.line(1);
    // A draw event replaces GameMaker's default drawing, so without this call the pillar would be
    // invisible.
    frame.call(fn_draw_self);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackPillar_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_debug_message, "PILLAR DESTROYED");
}

GameEvent g_create("objAttackPillar", EVENT_CREATE, 0, &Create);
GameEvent g_step("objAttackPillar", EVENT_STEP, EVENT_STEP_NORMAL, &Nothing);
GameEvent g_draw("objAttackPillar", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_destroy("objAttackPillar", EVENT_DESTROY, 0, &Destroy);

}  // namespace
