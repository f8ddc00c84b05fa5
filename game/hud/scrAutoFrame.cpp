// scrAutoFrame(x1, y1, x2, y2): a 6-pixel border around a rectangle from the
// frame sprite's four corners and four stretched edges; the inside stays open.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/hud/folder_names.h"

namespace {

// Draws the four corners at their own size on the rectangle's corner points, then stretches four
// edge pieces to fill the gaps between them. Corners are subimages 0 to 3 and edges 4 to 7 of one
// sprite, both clockwise, though the edges start at the left.
constexpr double kThickness = 6;

RValue ScrAutoFrame(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrAutoFrame, self, other, argc, args);
    const CValue& x1 = frame.arg(0);
    const CValue& y1 = frame.arg(1);
    const CValue& x2 = frame.arg(2);
    const CValue& y2 = frame.arg(3);
    const CValue t(kThickness);
    // Length left between two corners: x1 = 10 and x2 = 50 give w = 34, so the top edge runs from
    // 16 to 50, where the next corner is drawn. A side shorter than 6 gives a negative length,
    // passed on unclamped.
    const CValue w = x2 - x1 - t;
    const CValue h = y2 - y1 - t;
    frame.line(1);
    frame.call(fn_draw_sprite, spr::frame_border, 0, x1, y1);
    frame.call(fn_draw_sprite, spr::frame_border, 1, x2, y1);
    frame.call(fn_draw_sprite, spr::frame_border, 2, x2, y2);
    frame.call(fn_draw_sprite, spr::frame_border, 3, x1, y2);
    frame.line(2);
    frame.call(fn_draw_sprite_stretched, spr::frame_border, 4, x1, y1 + t, t, h);
    frame.call(fn_draw_sprite_stretched, spr::frame_border, 5, x1 + t, y1, w, t);
    // x2 is the left side of this edge, so with x2 = 50 it covers 50 to 56; the bottom edge
    // likewise starts at y2.
    frame.call(fn_draw_sprite_stretched, spr::frame_border, 6, x2, y1 + t, t, h);
    frame.call(fn_draw_sprite_stretched, spr::frame_border, 7, x1 + t, y2, w, t);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrAutoFrame, self, other, argc, args);
    frame.line(1);
    Global(gv_scrAutoFrame) = Method_New(&ScrAutoFrame);
    return frame.ret();
}

GameScript g_script("scrAutoFrame", &ScrAutoFrame);
GameGlobalScript g_file("scrAutoFrame", 10, &FileInit);

}  // namespace
