// o_laserdamage: an unseen marker that lives global.dmg_laser steps.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/attacks/folder_names.h"

namespace {

// Creation loads alarm 0 from a global and the alarm handler destroys the instance; no handler
// here deals damage.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserdamage_Create_0, self, other);
    frame.line(1);
    // The global is read once, so a later change leaves markers already alive on their old
    // lifetime.
    Builtin(self, b_alarm, 0) = Global(gv_dmg_laser).get();
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_laserdamage_Alarm_0, self, other);
    frame.line(1);
    frame.call(fn_instance_destroy);
}

// Empty: the marker is never drawn.
void Draw(ZMObjectBase*, ZMObjectBase*) {}

GameEvent g_create("o_laserdamage", EVENT_CREATE, 0, &Create);
GameEvent g_alarm("o_laserdamage", EVENT_ALARM, 0, &Alarm0);
// A registered Draw event, even an empty one, replaces the default sprite drawing.
GameEvent g_draw("o_laserdamage", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
