// scrControlDebug(): in the menu room, F1 goes to the leaderboards.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/controller/folder_names.h"
#include "game/core/game_code.h"

namespace {

// Polls a single key and passes the room change to scr_goto, keeping no state between calls.
constexpr int32_t vk_f1 = 112;

RValue ScrControlDebug(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrControlDebug, self, other, argc, args);
    frame.line(1);
    // The room test comes first, so outside rm_menu the key is not polled and F1 has no effect
    // here.
    if (Builtin(self, b_room).get() == CValue(rm::rm_menu) && frame.call(fn_keyboard_check_pressed, vk_f1).truth()) {
        frame.line(2);
        frame.call(fn_scr_goto, rm::rm_leaderboards);
    }
    return frame.ret();
}

GameScript g_script("scrControlDebug", &ScrControlDebug);

}  // namespace
