// Stand-in for scrRarityGetName(rarity): the name of a rarity 0-4 in the
// current language. The items issue replaces it.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

GameVariable v_language("language");

constexpr const char* kEnglish[5] = {"STOCK", "COMMON", "RARE", "EPIC", "UNREAL"};
constexpr const char* kGerman[5] = {"EINFACH", "STANDARD", "SELTEN", "EPISCH", "UNIKAT"};

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scrRarityGetName", self, other, result, argc, argv);
    frame.line(1);
    const bool german = Global(v_language).get() == CValue(1);
    for (int32_t rarity = 0; rarity < 5; ++rarity)
        if (frame.arg(0) == CValue(rarity)) return frame.ret(german ? kGerman[rarity] : kEnglish[rarity]);
    return frame.ret("");
}

GameScript g_script("scrRarityGetName", &Script);

}  // namespace
