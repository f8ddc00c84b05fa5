// draw_background_htiled(sprite, x, y): frame 0 of a sprite repeated in one
// row at height y, aligned to x, from the room's left edge to 64 tiles past
// its right edge.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/draw_collection.h"
#include "game/hud/folder_names.h"

RValue DrawBackgroundHtiled(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_draw_background_htiled, self, other, argc, args);
    const CValue& sprite = frame.arg(0);
    frame.line(1);
    const double w = frame.call(fn_sprite_get_width, sprite).real();
    if (!(w > 0)) return frame.ret();
    frame.line(2);
    const double x0 = std::fmod(std::fmod(frame.arg(1).real(), w) - w, w);
    frame.line(3);
    const double count = std::ceil(Builtin(self, b_room_width).get().real() / w) + 64;
    for (double i = 0; i < count; ++i) frame.call(fn_draw_sprite, sprite, 0, x0 + w * i, frame.arg(2));
    return frame.ret();
}

namespace {
GameScript g_script("draw_background_htiled", &DrawBackgroundHtiled);
}  // namespace
