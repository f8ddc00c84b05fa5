// Stand-in for scrRarityGetColor(rarity): the display colour of a rarity,
// global.itemcolor[rarity]; a value that is no entry of the table reads
// entry 5 (red, no rarity). The items issue replaces it.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_itemcolor("itemcolor");

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrRarityGetColor", self, other, result, argc, argv);
    frame.line(1);
    const CValue colours = Global(v_itemcolor).get();
    if (!colours.isArray()) return frame.ret(255);
    const double r = frame.arg(0).isString() ? -1 : frame.arg(0).real();
    const int32_t index = r >= 0 && r < colours.length() && std::floor(r) == r ? static_cast<int32_t>(r) : 5;
    return frame.ret(index < colours.length() ? colours[index] : CValue(255));
}

GameScript g_script("scrRarityGetColor", &Script);

}  // namespace
