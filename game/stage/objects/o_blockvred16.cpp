// o_blockvred16: the red virtual-reality block; its picture snaps back when the player leaves, and touching it hurts.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"
#include "game/stage/vr_block.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_blockvred16_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    Var(self, v_coll) = 2;
    vr_block_create(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_blockvred16_Draw_0, self, other);
    vr_block_draw(frame, self, true);
}

GameEvent g_create("o_blockvred16", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_blockvred16", EVENT_DRAW, 0, &Draw);

}  // namespace
