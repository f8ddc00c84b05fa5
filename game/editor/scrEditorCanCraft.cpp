// scrEditorCanCraft(id): 1 when the scan id has been scanned and lies in one of
// the buildable ranges (1-31, 41-54, 91-131, 181, 201-211), else 0.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/editor/folder_names.h"
#include "game/scanner/scan_done.h"

namespace {

RValue ScrEditorCanCraft(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEditorCanCraft, self, other, argc, args);
    frame.line(1);
    const CValue& id = frame.arg(0);
    int32_t can = 0;
    frame.line(3);
    if (ScanDone_Get(id) > CValue(0)) {
        if ((id > CValue(0) && id < CValue(32)) || (id > CValue(40) && id < CValue(55)) ||
            (id > CValue(90) && id < CValue(132)) || id == CValue(181) || (id > CValue(200) && id < CValue(212)))
            can = 1;
    }
    return frame.ret(can);
}

GameScript g_script("scrEditorCanCraft", &ScrEditorCanCraft);

}  // namespace
