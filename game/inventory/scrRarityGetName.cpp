// scrRarityGetName(level): the name of a rarity level in the current language
// (German when global.language is 1), or the level as text for any other value.
#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/inventory/folder_names.h"

namespace {

constexpr const char* kEnglish[] = {"STOCK", "COMMON", "RARE", "EPIC", "UNREAL"};
constexpr const char* kGerman[] = {"EINFACH", "STANDARD", "SELTEN", "EPISCH", "UNIKAT"};

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrRarityGetName, self, other, argc, args);
    const CValue& level = frame.arg(0);
    frame.line(1);
    CValue name = frame.call(fn_string, level);
    frame.line(2);
    if (level.isString()) return frame.ret(name);
    for (int32_t i = 4; i >= 0; --i) {
        if (level != CValue(i)) continue;
        name = kEnglish[i];
        if (Global(gv_language).get() == CValue(1)) name = kGerman[i];
    }
    return frame.ret(name);
}

GameScript g_script("scrRarityGetName", &Script);

}  // namespace
