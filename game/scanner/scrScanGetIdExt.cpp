// scrScanGetIdExt(object): the scan id of an object (the last matching row), or
// -1; the caller's scan table is built only when it has none.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/script_names.h"

namespace {

GameVariable v_scanMax("scanMax");
GameVariable v_objName("objName");

RValue ScrScanGetIdExt(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Script_scrScanGetIdExt", self, other, argc, args);
    frame.line(1);
    if (!frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "objName").truth())
        frame.call(fn_scr_editor_init);
    frame.line(3);
    const CValue& object = frame.arg(0);
    const CValue names = Var(self, v_objName).get();
    const int32_t n = Var(self, v_scanMax).get().toInt();
    int32_t found = -1;
    for (int32_t i = 0; i < n; ++i)
        if (names[i] == object) found = i;
    return frame.ret(found);
}

GameScript g_script("scrScanGetIdExt", &ScrScanGetIdExt);

}  // namespace
