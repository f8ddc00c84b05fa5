// scrInvArtifactsGetAll(): the number of installed artifacts, the flags of
// artifacts 10 down to 1 summed.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrInvArtifactsGetAll, self, other, argc, args);
    frame.line(1);
    CValue total(0);
    for (int32_t n = 10; n >= 1; --n) total += frame.call(fn_scrInvArtifactsGet, n);
    return frame.ret(total);
}

GameScript g_script("scrInvArtifactsGetAll", &Script);

}  // namespace
