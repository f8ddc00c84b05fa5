// scrEditorScroll(): the next buildable scan id above the caller's editSelect and
// below its editMax, or 1 when there is none.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/core/helpers/debug_log.h"
#include "game/editor/folder_names.h"

namespace {

RValue ScrEditorScroll(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEditorScroll, self, other, argc, args);
    frame.line(1);
    const CValue current = Var(self, v_editSelect).get();
    const CValue editMax = Var(self, v_editMax).get();
    CValue found = 0;
    CValue step = 1;
    frame.line(4);
    // The bound is exclusive: with editMax 221 the last id tested is 220.
    while (current + step < editMax) {
        if (found == CValue(0)) {
            if (frame.call(fn_scrEditorCanCraft, current + step) > CValue(0)) {
                found = current + step;
                if (DebugLog_On())
                    frame.call(fn_scr_debug_message, CValue("EDITOR SCROLL FOUND NEXT: ") + frame.call(fn_string, found));
            }
        } else {
            // Ends the search one pass after a hit. With editSelect 5, editMax 221 and 7 the first
            // craftable id, found becomes 7 and step 3; the next pass sets step to 221, then 222,
            // and 5 + 222 fails the loop test.
            step = editMax;
        }
        step = step + CValue(1);
    }
    frame.line(14);
    // Wraps to the start of the list; id 1 is returned here without asking scrEditorCanCraft.
    if (found == CValue(0)) found = 1;
    return frame.ret(found);
}

GameScript g_script("scrEditorScroll", &ScrEditorScroll);

}  // namespace
