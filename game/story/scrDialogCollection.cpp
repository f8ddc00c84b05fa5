// scrDialogCollection: the dialogue core's script file. Its top-level code
// binds the eight scripts of the core (the request slot, the reply table and
// memory, the answers, the reactions and the box) as global functions, in the
// order of the file.
#include <iterator>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/stats/script_file.h"
#include "game/story/folder_names.h"

namespace {

#define LOOKUP(name) GameVariable v_##name(#name); GameFunction fn_##name(#name);
LOOKUP(scr_dialog)
LOOKUP(scrDialogReply)
LOOKUP(scrDialogReact)
LOOKUP(scrDialogReplyGet)
LOOKUP(scrDialogReplySet)
LOOKUP(scrDialogInit)
LOOKUP(scrDialogReset)
LOOKUP(scr_ui_dialog)
#undef LOOKUP

const ScriptFileEntry kEntries[] = {
    {&v_scr_dialog, &fn_scr_dialog},
    {&v_scrDialogReply, &fn_scrDialogReply},
    {&v_scrDialogReact, &fn_scrDialogReact},
    {&v_scrDialogReplyGet, &fn_scrDialogReplyGet},
    {&v_scrDialogReplySet, &fn_scrDialogReplySet},
    {&v_scrDialogInit, &fn_scrDialogInit},
    {&v_scrDialogReset, &fn_scrDialogReset},
    {&v_scr_ui_dialog, &fn_scr_ui_dialog},
};

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrDialogCollection, self, other, argc, args);
    ScriptFile_Bind(frame, kEntries, int32_t(std::size(kEntries)));
    return frame.ret();
}

GameGlobalScript g_file("scrDialogCollection", 10, &FileInit);

}  // namespace
