// scr_inv_autoqb(item): puts a picked-up quickbar item (medkits, PSI Boost,
// H4C-Kit, Painkiller, R3B00T, BioMod, Fire Foam, Exo Bomb, Detox) into the
// first empty quickbar slot unless it stands in one already.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

constexpr int32_t kQuickbarItems[] = {7, 8, 9, 44, 45, 46, 48, 49, 50, 53, 54};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_inv_autoqb, self, other, argc, args);
    const CValue& item = frame.arg(0);
    frame.line(1);
    bool listed = false;
    for (int32_t id : kQuickbarItems) listed = listed || item == CValue(id);
    if (!listed) return frame.ret();
    frame.line(2);
    auto entry = [](int32_t n) -> CValue {
        const CValue bar = Global(gv_quickbar).get();
        return bar[n];
    };
    if (entry(1) == CValue(0) && entry(2) != item && entry(3) != item) frame.call(fn_scr_quickbar_set, 1, item);
    frame.line(3);
    if (entry(2) == CValue(0) && entry(3) != item && entry(1) != item) frame.call(fn_scr_quickbar_set, 2, item);
    frame.line(4);
    if (entry(3) == CValue(0) && entry(1) != item && entry(2) != item) frame.call(fn_scr_quickbar_set, 3, item);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_inv_autoqb, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_inv_autoqb) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_inv_autoqb", &Script);
GameGlobalScript g_file("scr_inv_autoqb", 10, &FileInit);

}  // namespace
