// scr_xbox_setup(): gives the signed-in user's globals their start values: no
// user, the name "No Name", the placeholder picture, not signed in, no session.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue ScrXboxSetup(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_xbox_setup, self, other, argc, args);
    frame.line(1);
    Global(gv_xbox_ActiveUser) = Builtin(self, b_pointer_null).get();
    Global(gv_xbox_CompareUser) = Builtin(self, b_pointer_null).get();
    frame.line(2);
    Global(gv_xbox_DisplayName) = "No Name";
    Global(gv_xbox_UserSprite) = spr::xbox_user_picture;
    frame.line(3);
    Global(gv_xbox_Login) = 0;
    Global(gv_xbox_SessionId) = 0;
    Global(gv_xbox_RichPresence) = 0;
    return frame.ret();
}

GameScript g_script("scr_xbox_setup", &ScrXboxSetup);

}  // namespace
