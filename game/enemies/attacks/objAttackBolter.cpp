// objAttackBolter: the looping bolter animation; it never removes itself and
// stays until another instance destroys it or the room ends.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// Create starts the animation, and the handler for its end is empty, so it loops instead of
// removing the instance. Whatever creates a bolter must therefore also see to its end; the Destroy
// handler only reports that it happened.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackBolter_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_debug_message, "BOLTER CREATED");
    Builtin(self, b_image_speed) = 1;
    Builtin(self, b_alarm, 0) = 4;
}

// Serves both alarm 0 and the animation end; calling instance_destroy here would cut the loop
// short.
void Nothing(ZMObjectBase*, ZMObjectBase*) {}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackBolter_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_debugmsg, "BOLTER DESTROYED");
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objAttackBolter_Draw_0, self, other);
    frame.line(1);
    // A registered Draw event replaces the default drawing, so without this call the bolter would
    // be invisible.
    frame.call(fn_draw_self);
}

GameEvent g_create("objAttackBolter", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("objAttackBolter", EVENT_ALARM, 0, &Nothing);
GameEvent g_end("objAttackBolter", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &Nothing);
GameEvent g_destroy("objAttackBolter", EVENT_DESTROY, 0, &Destroy);
GameEvent g_draw("objAttackBolter", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
