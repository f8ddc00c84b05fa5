// objVrLoad: the block editor's reload switch. Touched by the player it restarts
// the room, which rebuilds the saved layout.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/editor/editor_roles.h"
#include "game/editor/folder_names.h"

namespace {

// Polls for contact in its Draw event, with no collision event, and restarts the room when
// something touches it; Create only mirrors the sprite and holds it on one frame.
void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objVrLoad_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_xscale) = -1;
    Builtin(self, b_image_speed) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objVrLoad_Draw_0, self, other);
    frame.line(1);
    const CValue x = Builtin(self, b_x).get(), y = Builtin(self, b_y).get();
    // A shot counts as a touch too; place_meeting also matches descendants of the object it is
    // given.
    if (frame.call(fn_place_meeting, x, y, obj::o_player).truth() ||
        frame.call(fn_place_meeting, x, y, editor_roles::kSecondContact).truth()) {
        frame.call(fn_scr_sfx, editor_roles::kSoundNotice);
        // The restart takes effect after the running event, so the draw below still happens.
        frame.call(fn_room_restart);
    }
    frame.line(5);
    frame.call(fn_draw_self);
}

GameEvent g_create("objVrLoad", EVENT_CREATE, 0, &Create);
GameEvent g_draw("objVrLoad", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
