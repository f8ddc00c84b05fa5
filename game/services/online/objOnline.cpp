// objOnline: the controller of the online lobby. It turns the display flag
// off and seeds the random numbers the name box draws its sample name from;
// its Draw event draws nothing, so its sprite never shows.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/online/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objOnline_Create_0, self, other);
    frame.line(1);
    Global(gv_html) = 0;
    frame.line(2);
    frame.call(fn_randomize);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objOnline_Draw_0, self, other);
}

GameEvent g_create("objOnline", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objOnline", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
