// objUiFeedback: the main menu's feedback button. It brightens while the
// pointer rests on it and, on the main menu page, opens the feedback form page.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/community_links.h"
#include "game/services/platform/folder_names.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objUiFeedback_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_alpha) = 0.8;
    // Step copies this value into image_alpha, so the 0.8 above lasts only until the first Step.
    // From 0, that step jumps to 0.5 without the pointer, or starts climbing at 0.05 with it.
    Var(self, v_imX) = 0;
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objUiFeedback_Step_0, self, other);
    frame.line(1);
    const CValue imX = Var(self, v_imX).get();
    if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_mouse).truth()) {
        // Going from 0.5 to 1 takes about ten steps. A sum slightly above 1 is set back to 1 on
        // the next step.
        if (imX < CValue(1)) Var(self, v_imX) += 0.05;
        else Var(self, v_imX) = 1;
    } else {
        // Fading is slower than brightening: about 25 steps from 1 down to the resting 0.5.
        if (imX > CValue(0.5)) Var(self, v_imX) -= 0.02;
        else Var(self, v_imX) = 0.5;
    }
    frame.line(2);
    // Read again because imX still holds the value from before the change.
    Builtin(self, b_image_alpha) = Var(self, v_imX).get();
}

void LeftPressed(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objUiFeedback_Mouse_4, self, other);
    frame.line(1);
    const std::string& page = Community_Links().feedbackForm;
    // The same menu group test as in Draw, so the button does not react while it is not drawn. An
    // empty address makes the click do nothing.
    if (Global(gv_menu_group).get() < CValue(2) && !page.empty()) frame.call(fn_url_open, page.c_str());
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objUiFeedback_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_menu_group).get() < CValue(2)) frame.call(fn_draw_self);
}

GameEvent g_create("objUiFeedback", EVENT_CREATE, 0, &Create);
GameEvent g_step("objUiFeedback", EVENT_STEP, EVENT_STEP_NORMAL, &Step);
GameEvent g_leftPressed("objUiFeedback", EVENT_MOUSE, 4, &LeftPressed);
GameEvent g_draw("objUiFeedback", EVENT_DRAW, 0, &Draw);

}  // namespace
