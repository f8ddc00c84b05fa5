// draw_text_scanlines(text, x, y, x2, style_group, spacing, scale, colour, alpha,
// align, passes): one text drawn twice in the two glyph sheets of a style
// pair, the first pass at x under the second at x2.
#include "engine/code/script_api.h"
#include "game/core/game_code.h"
#include "game/hud/draw_collection.h"
#include "game/hud/folder_names.h"

RValue DrawTextScanlines(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_draw_text_scanlines, self, other, argc, args);
    const CValue& passes = frame.arg(10);
    const CValue group = frame.arg(4) * CValue(3);
    frame.line(1);
    if (passes == CValue(0) || passes == CValue(1))
        frame.call(fn_draw_text_pixel, frame.arg(0), frame.arg(1), frame.arg(2), frame.arg(5), frame.arg(6), frame.arg(7),
                   frame.arg(8), frame.arg(9), CValue(3) + group);
    frame.line(2);
    if (passes == CValue(0) || passes == CValue(2))
        frame.call(fn_draw_text_pixel, frame.arg(0), frame.arg(3), frame.arg(2), frame.arg(5), frame.arg(6), frame.arg(7),
                   frame.arg(8), frame.arg(9), CValue(4) + group);
    return frame.ret();
}

namespace {
GameScript g_script("draw_text_scanlines", &DrawTextScanlines);
}  // namespace
