// scrObjectGetName(object): the code name the encyclopedia shows for an object,
// or "???" for one without a name (and without an argument).
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/editor/scan_table.h"
#include "game/scanner/folder_names.h"

namespace {

// Searches the scan table first and the extra names second. The first match wins, unlike the scan
// id lookups, which take the last matching row.
RValue ScrObjectGetName(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrObjectGetName, self, other, argc, args);
    frame.line(1);
    const CValue& object = frame.arg(0);
    // The leading question mark doubles as the "not found yet" mark that keeps both loops running.
    const char* name = "???";
    if (!object.isUndefined() && object != CValue(scan_table::kNoObject)) {
        for (int32_t i = 0; i < scan_table::kRows && name[0] == '?'; ++i) {
            const scan_table::Row& row = scan_table::At(i);
            // A matching row without a name is passed over, so a later row or an extra name can
            // still supply one.
            if (row.name != nullptr && object == CValue(row.object)) name = row.name;
        }
        int32_t count = 0;
        const scan_table::Named* extra = scan_table::ExtraNames(&count);
        for (int32_t i = 0; i < count && name[0] == '?'; ++i)
            if (object == CValue(extra[i].object)) name = extra[i].name;
    }
    return frame.ret(name);
}

GameScript g_script("scrObjectGetName", &ScrObjectGetName);

}  // namespace
