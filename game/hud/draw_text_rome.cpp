// draw_text_rome(number, x, y, colour, alpha): a Roman numeral up to ten from
// the numeral sprite; anything but a number draws nothing.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

// Uses the number itself as the frame of the numeral sprite, after a type check that returns
// early. The script is reachable by its registered name and through a global that FileInit fills.
RValue DrawTextRome(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_draw_text_rome, self, other, argc, args);
    frame.line(1);
    if (!frame.call(fn_is_real, frame.arg(0)).truth()) return frame.ret();
    frame.line(2);
    CValue number = frame.arg(0);
    // Larger values share the last numeral: 12 draws frame 10, the same as 10.
    if (number > CValue(10)) number = 10;
    frame.line(3);
    frame.call(fn_draw_sprite_ext, spr::roman_numerals, number, frame.arg(1), frame.arg(2), 1, 1, 0, frame.arg(3),
               frame.arg(4));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_draw_text_rome, self, other, argc, args);
    frame.line(1);
    // Stores the function as a method value, so script code can call it through the global
    // variable.
    Global(gv_draw_text_rome) = Method_New(&DrawTextRome);
    return frame.ret();
}

GameScript g_script("draw_text_rome", &DrawTextRome);
GameGlobalScript g_file("draw_text_rome", 10, &FileInit);

}  // namespace
