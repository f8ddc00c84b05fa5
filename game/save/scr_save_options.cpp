// scr_save_options(): asks the controller to save the options file at its
// next step (saveOptions 60); nothing without a controller.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/save/folder_names.h"

namespace {

RValue ScrSaveOptions(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_save_options, self, other, argc, args);
    frame.line(1);
    if (self != nullptr && Builtin(self, b_object_index).get() == CValue(obj::o_control)) {
        Var(self, v_saveOptions) = 60;
    } else if (frame.call(fn_scrInstanceExists, obj::o_control).truth()) {
        for (ZMObjectBase* control : frame.with(obj::o_control)) Var(control, v_saveOptions) = 60;
    }
    return frame.ret();
}

GameScript g_script("scr_save_options", &ScrSaveOptions);

}  // namespace
