// objWaypoint: a quarter-size marker that a left click on it removes.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/editor/folder_names.h"

namespace {

// Shrinks the instance in Create and destroys it in its own left-pressed event; the scale applies
// to the collision mask as well, so the clickable area shrinks along with the picture.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objWaypoint_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_xscale) = 0.25;
    Builtin(self, b_image_yscale) = 0.25;
}

void LeftPressed(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objWaypoint_Mouse_4, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

// Mouse event 4 fires on the press, not while held.
GameEvent g_create("objWaypoint", EVENT_CREATE, 0, &Create);
GameEvent g_left_pressed("objWaypoint", EVENT_MOUSE, 4, &LeftPressed);

}  // namespace
