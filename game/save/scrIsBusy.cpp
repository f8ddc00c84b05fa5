// scrIsBusy(): 1 while a buffer save or load of the slot, the options or the
// fog is outstanding (its request id differs from its done marker), else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"

namespace {

RValue ScrIsBusy(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrIsBusy, self, other, argc, args);
    frame.line(1);
    const GameVariable* pairs[6][2] = {{&v_loadid, &v_loaded}, {&v_loadido, &v_loadedo}, {&v_loadidm, &v_loadedm},
                                       {&v_saveid, &v_saved},   {&v_saveido, &v_savedo},   {&v_saveidm, &v_savedm}};
    for (const auto& pair : pairs)
        if (Global(*pair[0]).get() != Global(*pair[1]).get()) return frame.ret(1);
    return frame.ret(0);
}

GameScript g_script("scrIsBusy", &ScrIsBusy);

}  // namespace
