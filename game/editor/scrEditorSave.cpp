// scrEditorSave(slot, id, depth, x, y): writes the slot's four keys into the
// planet's layout file, closes it (so it is on disk) and marks the slot used.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/debug_log.h"
#include "game/editor/editor_roles.h"
#include "game/editor/folder_names.h"
#include "game/editor/layout_keys.h"
#include "game/editor/scan_table.h"

namespace {

RValue ScrEditorSave(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEditorSave, self, other, argc, args);
    const CValue& slot = frame.arg(0);
    const CValue& id = frame.arg(1);
    const LayoutKeys keys = LayoutKeys_Of(slot);
    frame.line(1);
    const CValue file = frame.call(fn_scrEditorGetIni);
    frame.call(fn_ini_open, file);
    frame.call(fn_ini_write_real, editor_roles::kSection, keys.id.c_str(), id);
    frame.call(fn_ini_write_real, editor_roles::kSection, keys.depth.c_str(), frame.arg(2));
    frame.call(fn_ini_write_real, editor_roles::kSection, keys.x.c_str(), frame.arg(3));
    frame.call(fn_ini_write_real, editor_roles::kSection, keys.y.c_str(), frame.arg(4));
    // The file is the layout's only lasting record: say so when it could not be written.
    if (frame.call(fn_ini_close) == CValue(-1))
        frame.call(fn_show_debug_message, CValue("Editor layout: could not write ") + file);
    frame.line(7);
    Var(self, v_objCreated)[slot.toInt()] = id;
    if (DebugLog_On())
        frame.call(fn_scr_debug_message, CValue("*** EDITOR: SAVE SLOT: ") + frame.call(fn_string, slot) + " ID: " +
                                             frame.call(fn_string, id) + " OBJECT: " +
                                             frame.call(fn_string, scan_table::ObjectAt(id.toInt())) + " X: " +
                                             frame.call(fn_string, frame.arg(3)) + " Y: " +
                                             frame.call(fn_string, frame.arg(4)));
    return frame.ret();
}

GameScript g_script("scrEditorSave", &ScrEditorSave);

}  // namespace
