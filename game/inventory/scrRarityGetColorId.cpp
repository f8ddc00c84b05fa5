// scrRarityGetColorId(colour): the rarity level whose colour is the given one,
// compared from level 4 down to 0 so that the lowest match wins; 0 when none
// matches. Entry 5 (red) is never examined.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrRarityGetColorId, self, other, argc, args);
    const CValue& colour = frame.arg(0);
    frame.line(1);
    CValue level = 0;
    frame.line(2);
    const CValue colours = Global(gv_itemcolor).get();
    if (!colours.isArray()) return frame.ret(level);
    for (int32_t i = 4; i >= 0; --i)
        if (i < colours.length() && colours[i] == colour) level = i;
    return frame.ret(level);
}

GameScript g_script("scrRarityGetColorId", &Script);

}  // namespace
