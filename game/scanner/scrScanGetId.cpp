// scrScanGetId(): the scan id of the caller's own object (the last matching row),
// or -1; the caller's scan table is built anew first, every call.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/scanner/folder_names.h"

namespace {

RValue ScrScanGetId(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrScanGetId, self, other, argc, args);
    frame.line(1);
    frame.call(fn_scr_editor_init);
    frame.line(2);
    const CValue object = Builtin(self, b_object_index).get();
    const CValue names = Var(self, v_objName).get();
    const int32_t n = Var(self, v_scanMax).get().toInt();
    int32_t found = -1;
    for (int32_t i = 0; i < n; ++i)
        if (names[i] == object) found = i;
    return frame.ret(found);
}

GameScript g_script("scrScanGetId", &ScrScanGetId);

}  // namespace
