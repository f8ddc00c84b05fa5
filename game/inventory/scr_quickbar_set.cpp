// scr_quickbar_set(slot, item): puts an item into quickbar slot 1, 2 or 3 (with
// a sound when the slot changes) and takes it out of the other two.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_quickbar_set, self, other, argc, args);
    const CValue& slot = frame.arg(0);
    const CValue& item = frame.arg(1);
    frame.line(1);
    if (!(slot > CValue(0))) return frame.ret();
    frame.line(2);
    int32_t index = 0;
    for (int32_t n = 1; n <= 3; ++n)
        if (slot == CValue(n)) index = n;
    if (index == 0) {
        // Another slot number is written as it is, as the bar's own entries.
        if (Global(gv_quickbar).get()[slot.toInt()] != item) {
            Global(gv_quickbar)[slot.toInt()] = item;
            frame.call(fn_scr_sfx, snd::snd_1);
        }
        return frame.ret();
    }
    if (Global(gv_quickbar).get()[index] != item) {
        Global(gv_quickbar)[index] = item;
        frame.call(fn_scr_sfx, snd::snd_1);
    }
    frame.line(3);
    for (int32_t n = 1; n <= 3; ++n)
        if (n != index && Global(gv_quickbar).get()[n] == item) Global(gv_quickbar)[n] = 0;
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_quickbar_set, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_quickbar_set) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_quickbar_set", &Script);
GameGlobalScript g_file("scr_quickbar_set", 10, &FileInit);

}  // namespace
