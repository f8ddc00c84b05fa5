// scr_steamcloud(file): the cloud-file hook; no file goes to the store: 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue ScrSteamcloud(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_steamcloud, self, other, argc, args);
    return frame.ret(0);
}

GameScript g_script("scr_steamcloud", &ScrSteamcloud);

}  // namespace
