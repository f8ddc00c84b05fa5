// scrEditorDelete(slot): zeroes the slot's four keys in the planet's layout file
// and frees the slot in the player's objCreated (nothing to free without a player).
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/debug_log.h"
#include "game/editor/editor_roles.h"
#include "game/editor/folder_names.h"
#include "game/editor/layout_keys.h"

namespace {

RValue ScrEditorDelete(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEditorDelete, self, other, argc, args);
    const CValue& slot = frame.arg(0);
    const LayoutKeys keys = LayoutKeys_Of(slot);
    frame.line(1);
    const CValue file = frame.call(fn_scrEditorGetIni);
    if (DebugLog_On()) frame.call(fn_scr_debug_message, CValue("*** EDITOR: DELETE ") + frame.call(fn_string, slot));
    frame.line(3);
    frame.call(fn_ini_open, file);
    for (const std::string* key : {&keys.id, &keys.depth, &keys.x, &keys.y})
        frame.call(fn_ini_write_real, editor_roles::kSection, key->c_str(), 0);
    // The file is the layout's only lasting record: say so when it could not be written.
    if (frame.call(fn_ini_close) == CValue(-1))
        frame.call(fn_show_debug_message, CValue("Editor layout: could not write ") + file);
    frame.line(9);
    const double n = slot.real();
    if (n >= 1 && n <= editor_roles::kSlots)
        for (ZMObjectBase* player : frame.with(obj::o_player)) {
            Var(player, v_objCreated)[static_cast<int32_t>(n)] = 0;
            break;
        }
    return frame.ret();
}

GameScript g_script("scrEditorDelete", &ScrEditorDelete);

}  // namespace
