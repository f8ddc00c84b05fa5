// scrScanGetIdExt(object): the scan id of an object (the last matching row), or
// -1; the caller's scan table is built only when it has none.
#include <cstdint>
#include <optional>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/editor/editor_scan_tables.h"
#include "game/editor/scan_table.h"
#include "game/scanner/folder_names.h"

namespace {

// The value as an object index when it is a number holding one exactly:
// rows hold whole numbers, so while numbers a whole one apart compare
// unequal, no other number equals a row but the one it holds.
std::optional<int32_t> WholeNumberOf(const CValue& value) {
    if (!(Value_State().epsilon < 1.0)) return std::nullopt;
    const uint32_t kind = value.kind();
    if (kind != VALUE_REAL && kind != VALUE_INT32 && kind != VALUE_INT64) return std::nullopt;
    const double number = value.real();
    if (!(number >= INT32_MIN && number <= INT32_MAX) || number != static_cast<double>(static_cast<int32_t>(number)))
        return std::nullopt;
    return static_cast<int32_t>(number);
}

RValue ScrScanGetIdExt(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrScanGetIdExt, self, other, argc, args);
    frame.line(1);
    if (!frame.call(fn_variable_instance_exists, Builtin(self, b_id).get(), "objName").truth())
        frame.call(fn_scr_editor_init);
    frame.line(3);
    const CValue& object = frame.arg(0);
    const CValue names = Var(self, v_objName).get();
    const int32_t n = Var(self, v_scanMax).get().toInt();
    // The shared table holds the scan table's rows: a whole-number object is
    // looked up there instead of compared row by row.
    if (n <= scan_table::kRows && EditorScanTables_AreSharedNames(names)) {
        if (const std::optional<int32_t> whole = WholeNumberOf(object))
            return frame.ret(scan_table::LastRowOf(*whole, n));
    }
    int32_t found = -1;
    for (int32_t i = 0; i < n; ++i)
        if (names[i] == object) found = i;
    return frame.ret(found);
}

GameScript g_script("scrScanGetIdExt", &ScrScanGetIdExt);

}  // namespace
