// scrAchievementPopup(id): creates the game's own pop-up announcing the
// completed achievement id, in the interface pass.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/services/platform/folder_names.h"

namespace {

RValue ScrAchievementPopup(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrAchievementPopup, self, other, argc, args);
    const CValue& id = frame.arg(0);
    frame.line(1);
    // GameMaker draws lower depths in front, so this strongly negative depth puts the pop-up over
    // ordinary objects.
    const CValue inst = frame.call(fn_scr_create_depth, 0, 0, -990000, obj::objAchievementPopup);
    frame.line(2);
    // The id is handed over only after the creation call has returned, so the pop-up's creation
    // code cannot rely on v_myAch. If no instance exists, the announcement is dropped silently.
    if (frame.call(fn_instance_exists, inst).truth()) {
        for (ZMObjectBase* popup : frame.with(inst)) Var(popup, v_myAch) = id;
    }
    return frame.ret();
}

GameScript g_script("scrAchievementPopup", &ScrAchievementPopup);

}  // namespace
