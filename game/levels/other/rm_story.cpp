// rm_story: the story screen a new game starts in. Its creation code dims the
// room, puts the menu cursor on the slot in use, marks the intro as still to
// be played and asks the intro room for the new game's intro sequences.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/levels/other/folder_names.h"

namespace {

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_story_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rido) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_thunder) = 0;
    frame.line(4);
    Global(gv_darkness) = 0.2;
    frame.line(5);
    Global(gv_rido) = Global(gv_saveslot).get();
    frame.line(6);
    Global(gv_playIntro) = 1;
    frame.line(7);
    Global(gv_introNewGame) = 1;
    return frame.ret();
}

GameRoomCode g_create("rm_story", &Create);

}  // namespace
