// scrEditorLoad(slot): creates the object recorded in a slot of the open layout
// file and returns 1, or 0 for a free slot. A slot that no placement could have
// written (an id that is not a whole number naming a row with an object, a
// position outside the build area, a depth that is not finite) creates nothing,
// reports one console line and counts as free.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/debug_log.h"
#include "game/editor/editor_roles.h"
#include "game/editor/folder_names.h"
#include "game/editor/layout_keys.h"
#include "game/editor/scan_table.h"

namespace {

bool Buildable(double id, double depth, double x, double y) {
    using namespace editor_roles;
    if (!(id >= 1 && id < scan_table::kScanMax) || id != std::floor(id)) return false;
    if (scan_table::ObjectAt(static_cast<int32_t>(id)) == scan_table::kNoObject) return false;
    if (!std::isfinite(depth)) return false;
    return x > kBuildLeft && x < kBuildRight && y > kBuildTop && y < kBuildBottom;
}

RValue ScrEditorLoad(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEditorLoad, self, other, argc, args);
    const CValue& slot = frame.arg(0);
    frame.line(1);
    int32_t created = 0;
    if (slot == CValue(0)) return frame.ret(created);
    const LayoutKeys keys = LayoutKeys_Of(slot);
    frame.line(3);
    const CValue id = frame.call(fn_ini_read_real, editor_roles::kSection, keys.id.c_str(), 0);
    const CValue depth = frame.call(fn_ini_read_real, editor_roles::kSection, keys.depth.c_str(), 0);
    const CValue x = frame.call(fn_ini_read_real, editor_roles::kSection, keys.x.c_str(), 0);
    const CValue y = frame.call(fn_ini_read_real, editor_roles::kSection, keys.y.c_str(), 0);
    if (DebugLog_On())
        frame.call(fn_scr_debug_message, CValue("*** EDITOR: CREATE SLOT 1/2: ") + frame.call(fn_string, slot) +
                                             " ID: " + frame.call(fn_string, id) + " X: " + frame.call(fn_string, x) +
                                             " Y: " + frame.call(fn_string, y));
    frame.line(8);
    if (id == CValue(0)) return frame.ret(created);
    if (!Buildable(id.real(), depth.real(), x.real(), y.real())) {
        frame.call(fn_show_debug_message, CValue("Editor layout: slot ") + frame.call(fn_string, slot) +
                                              " holds no object that can be built there; it is left free");
        return frame.ret(created);
    }
    const CValue object = Var(self, v_objName).get()[id.toInt()];
    if (DebugLog_On())
        frame.call(fn_scr_debug_message, CValue("*** EDITOR: CREATE SLOT 2/2: ") + frame.call(fn_string, slot) +
                                             " OBJECT: " + frame.call(fn_string, object));
    frame.line(11);
    const CValue instance = frame.call(fn_scr_create_depth, x, y, depth, object);
    for (ZMObjectBase* made : frame.with(instance)) {
        Var(made, v_createdId) = slot;
        Var(made, v_createdByPlayer) = 1;
    }
    created = 1;
    return frame.ret(created);
}

GameScript g_script("scrEditorLoad", &ScrEditorLoad);

}  // namespace
