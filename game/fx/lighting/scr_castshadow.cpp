// scr_castshadow(vbuffer, half, x1, y1, x2, y2, lx, ly, alpha): appends the
// shadow of one caster edge seen from a light to the light's open vertex
// buffer: two black triangles covering the quad between the edge and its
// projection 20000 px further from the light, in the light surface's
// coordinates. An edge with a corner exactly on the light has no far point
// and casts nothing.
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/lighting/folder_names.h"

namespace {

constexpr double kLength = 20000;

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_castshadow, self, other, argc, args);
    frame.line(1);
    const CValue& buffer = frame.arg(0);
    const double half = frame.arg(1).real();
    const double x1 = frame.arg(2).real(), y1 = frame.arg(3).real();
    const double x2 = frame.arg(4).real(), y2 = frame.arg(5).real();
    const double lx = frame.arg(6).real(), ly = frame.arg(7).real();
    const CValue& alpha = frame.arg(8);
    frame.line(2);
    const double dx1 = x1 - lx, dy1 = y1 - ly;
    const double dx2 = x2 - lx, dy2 = y2 - ly;
    const double d1 = std::sqrt(dx1 * dx1 + dy1 * dy1);
    const double d2 = std::sqrt(dx2 * dx2 + dy2 * dy2);
    if (d1 == 0 || d2 == 0) return frame.ret();
    const double f1 = kLength / d1, f2 = kLength / d2;
    const double p1x = x1 + dx1 * f1, p1y = y1 + dy1 * f1;
    const double p2x = x2 + dx2 * f2, p2y = y2 + dy2 * f2;
    frame.line(4);
    const double ox = -lx + half, oy = -ly + half;
    frame.line(5);
    const double points[6][2] = {{x1, y1}, {x2, y2}, {p1x, p1y}, {x2, y2}, {p1x, p1y}, {p2x, p2y}};
    for (const auto& p : points) {
        frame.call(fn_vertex_position, buffer, p[0] + ox, p[1] + oy);
        frame.call(fn_vertex_colour, buffer, 0, alpha);
    }
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_castshadow, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_castshadow) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_castshadow", &Script);
GameGlobalScript g_file("scr_castshadow", 10, &FileInit);

}  // namespace
