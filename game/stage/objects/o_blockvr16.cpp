// o_blockvr16: a virtual-reality block; its picture hangs away from its place and slides in as the player comes near.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/core/game_code.h"
#include "game/stage/objects/folder_names.h"
#include "game/stage/vr_block.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_blockvr16_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_block_init);
    frame.line(2);
    vr_block_create(frame, self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_blockvr16_Draw_0, self, other);
    vr_block_draw(frame, self, false);
}

GameEvent g_create("o_blockvr16", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_blockvr16", EVENT_DRAW, 0, &Draw);

}  // namespace
