// scrIsBusy(): 1 while a buffer save or load of the slot, the options or the
// fog is outstanding (its request id differs from its done marker), else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_loadid("loadid");
GameVariable v_loaded("loaded");
GameVariable v_loadido("loadido");
GameVariable v_loadedo("loadedo");
GameVariable v_loadidm("loadidm");
GameVariable v_loadedm("loadedm");
GameVariable v_saveid("saveid");
GameVariable v_saved("saved");
GameVariable v_saveido("saveido");
GameVariable v_savedo("savedo");
GameVariable v_saveidm("saveidm");
GameVariable v_savedm("savedm");

RValue ScrIsBusy(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_scrIsBusy", self, other, argc, args);
    frame.line(1);
    const GameVariable* pairs[6][2] = {{&v_loadid, &v_loaded}, {&v_loadido, &v_loadedo}, {&v_loadidm, &v_loadedm},
                                       {&v_saveid, &v_saved},   {&v_saveido, &v_savedo},   {&v_saveidm, &v_savedm}};
    for (const auto& pair : pairs)
        if (Global(*pair[0]).get() != Global(*pair[1]).get()) return frame.ret(1);
    return frame.ret(0);
}

GameScript g_script("scrIsBusy", &ScrIsBusy);

}  // namespace
