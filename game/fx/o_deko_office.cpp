// o_deko_office: an office desk that turns into a readable workstation, in
// its place and depth, once room code gives it a note.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Shows a desk until its v_noteText passes the test in Draw, then swaps it for an o_stage_office
// at the same position and depth. The note is tested on every draw, so other code may set it long
// after Create.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_office_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_stage_office_create);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_deko_office_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_noteText).get() != CValue("")) {
        Var(self, v_myoffice) = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                                           Builtin(self, b_depth).get(), obj::o_stage_office);
        // v_myoffice holds the new instance. The note is written after creation has returned, so
        // it replaces any text set while that instance was being created.
        Var(Var(self, v_myoffice).get(), v_noteText) = Var(self, v_noteText).get();
        // instance_destroy does not end the running event: the desk still draws itself below one
        // last time.
        frame.call(fn_instance_destroy);
    }
    frame.line(2);
    frame.call(fn_draw_self);
    frame.line(3);
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 0.1 : 0;
}

GameEvent g_create("o_deko_office", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_deko_office", EVENT_DRAW, 0, &Draw);

}  // namespace
