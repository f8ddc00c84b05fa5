// Stand-in for scr_text(id): the text with that id in English: the inventory tab
// titles, the credits title and its two columns, the mode switch popups; "" for any other id.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"

namespace {

RValue* Script(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Script_scr_text", self, other, result, argc, argv);
    frame.line(1);
    struct Text {
        int id;
        const char* text;
    };
    static const Text kTexts[] = {{154, "INVENTORY"}, {155, "SKILLS"}, {156, "CRAFTING"}, {213, "Map"},
                                  {105, "Credits"},   {230, "VANTOR"},  {231, ""},
                                  {246, "Casual Mode activated!"}, {247, "Normal Mode activated!"}};
    for (const Text& t : kTexts)
        if (frame.arg(0) == CValue(t.id)) return frame.ret(CValue(t.text));
    return frame.ret(CValue(""));
}

GameScript g_script("scr_text", &Script);

}  // namespace
