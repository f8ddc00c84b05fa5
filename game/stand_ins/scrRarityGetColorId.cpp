// Stand-in for scrRarityGetColorId(colour): the rarity whose colour of
// global.itemcolor equals the colour, testing 4 down to 0; 0 when none does.
// The items issue replaces it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_itemcolor("itemcolor");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrRarityGetColorId", self, other, result, argc, argv);
    frame.line(1);
    const CValue colours = Global(v_itemcolor).get();
    for (int32_t rarity = 4; rarity >= 0; --rarity)
        if (colours.isArray() && rarity < colours.length() && colours[rarity] == frame.arg(0)) return frame.ret(rarity);
    return frame.ret(0);
}

GameScript g_script("scrRarityGetColorId", &Script);

}  // namespace
