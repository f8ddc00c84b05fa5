// objVrPlay: the block editor's play switch. Touched by the player it toggles
// edit mode (scanner in edit, first weapon in play), at most once a second.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/editor/editor_roles.h"
#include "game/editor/folder_names.h"

namespace {

// Runs a countdown and a contact test from the Draw event: while changeCd is above 0 the touch is
// not even tested, otherwise Touched decides whether the mode flips.
bool Touched(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    return frame.call(fn_place_meeting, x, y, obj::o_player).truth() ||
           frame.call(fn_place_meeting, x, y, editor_roles::kSecondContact).truth();
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objVrPlay_Create_0, self, other);
    frame.line(1);
    Var(self, v_changeCd) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objVrPlay_Draw_0, self, other);
    frame.line(1);
    if (Var(self, v_changeCd).get() > CValue(0)) {
        Var(self, v_changeCd) -= 1;
    } else if (Touched(frame, self)) {
        frame.line(4);
        frame.call(fn_scr_sfx, editor_roles::kSoundNotice);
        // Flips between 0 and 1: 1 - 0 = 1, 1 - 1 = 0.
        Global(gv_edit) = CValue(1) - Global(gv_edit).get();
        Global(gv_firemode) = Global(gv_edit).get() > CValue(0) ? 0 : 1;
        // Counted in draws: at a room_speed of 60, the next 60 draws only count down and the 61st
        // can toggle again, even if the player never left.
        Var(self, v_changeCd) = Builtin(self, b_room_speed).get();
    }
    frame.line(10);
    // The mode doubles as the sprite frame.
    Builtin(self, b_image_index) = Global(gv_edit).get();
    frame.call(fn_draw_self);
}

GameEvent g_create("objVrPlay", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objVrPlay", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
