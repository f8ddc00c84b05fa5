// scrRarityGetColor(level): the display colour of a rarity level,
// global.itemcolor[level]; a level that is no entry of the table reads entry 5
// (red, no rarity).
#include <cmath>

#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

constexpr int32_t kNoRarity = 5;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrRarityGetColor, self, other, argc, args);
    frame.line(1);
    const CValue colours = Global(gv_itemcolor).get();
    if (!colours.isArray()) return frame.ret(255);
    const double level = frame.arg(0).isString() ? -1 : std::trunc(frame.arg(0).real());
    const int32_t index = level >= 0 && level < colours.length() ? static_cast<int32_t>(level) : kNoRarity;
    return frame.ret(index < colours.length() ? colours[index] : CValue(255));
}

GameScript g_script("scrRarityGetColor", &Script);

}  // namespace
