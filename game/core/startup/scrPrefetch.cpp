// scrPrefetch(): makes the texture pages of the start-up sprite resident
// before the game needs them.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/startup/folder_names.h"

namespace {

RValue ScrPrefetch(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrPrefetch, self, other, argc, args);
    frame.line(1);
    CValue prefetch = 1;
    frame.line(2);
    if (prefetch == CValue(1)) frame.call(fn_sprite_prefetch, spr::spr_1132);
    return frame.ret();
}

GameScript g_script("scrPrefetch", &ScrPrefetch);

}  // namespace
