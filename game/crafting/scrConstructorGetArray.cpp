// scrConstructorGetArray(): the scanning progress P: P[k] (k = 1-4) the number
// of encyclopedia categories 1-5 scanned to at least k quarters, P[0] 0.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/crafting/folder_names.h"

namespace {

// Turns the unlock value of each category into a level by multiplying it by 4, then adds one to
// every p[k] that the level reaches. The counts are cumulative, so p[1] is at least p[2], and so
// on down to p[4].
RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrConstructorGetArray, self, other, argc, args);
    frame.line(1);
    CValue p;
    // The slots must hold 0 before the loop below, which reads p[k] back to add to it.
    for (int32_t k = 4; k >= 0; --k) p[k] = 0;
    frame.line(2);
    for (int32_t c = 5; c >= 1; --c) {
        const CValue level = frame.call(fn_scrWikiGetUnlocks, c) * CValue(4);
        // An unlock value of 0.5 gives level 2, so p[1] and p[2] grow; 0.7 gives 2.8 and still
        // misses p[3].
        for (int32_t k = 1; k <= 4; ++k)
            if (level >= CValue(k)) p[k] = p[k] + CValue(1);
        if (DebugLog_On())
            frame.call(fn_scr_debug_message, CValue("?? CATEGORY PROGRESS ") + frame.call(fn_string, c) +
                                                 CValue(": ") + frame.call(fn_string, level) + CValue(" TOTAL: ") +
                                                 frame.call(fn_string, p));
    }
    frame.line(3);
    if (DebugLog_On())
        frame.call(fn_scr_debug_message, CValue("?? CATEGORY PROGRESS TOTAL: ") + frame.call(fn_string, p));
    return frame.ret(p);
}

GameScript g_script("scrConstructorGetArray", &Script);

}  // namespace
