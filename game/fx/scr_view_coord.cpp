// scr_view_coord(x, y): one pan step: the view glides 3.3 % of the way to a
// view centred on (x, y), inside the room; the view angle turns half-way to
// the tilt and, while the screen shakes, jitters. Nothing moves in a pause
// or a stop.
#include <algorithm>
#include <cmath>

#include "engine/code/script_api.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

// Moves the view a fraction of the remaining way per call, so it has to be called repeatedly to
// arrive. The position starts from the view_x and view_y globals, the angle from camera 0, and
// both results go to that camera. The globals are only read here. Instances around a distant
// target are woken before the camera is moved.
constexpr double kGlide = 0.033;
constexpr double kAngleGlide = 0.5;
constexpr double kAngleShake = 0.6;

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

RValue ScrViewCoord(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_view_coord, self, other, argc, args);
    frame.line(1);
    if (Global(gv_pause).get() != CValue(0) || Global(gv_stop).get() != CValue(0)) return frame.ret();
    frame.line(2);
    const double shake = Global(gv_screenshake).get().real();
    const double x = frame.arg(0).real();
    const double y = frame.arg(1).real();
    frame.line(3);
    const double view_w = Global(gv_view_w).get().real();
    const double view_h = Global(gv_view_h).get().real();
    // Rounding to whole pixels swallows small steps: 100 px away the view moves 3, but at 15 px
    // the step of 0.495 rounds to 0 and it rests there.
    const double nx = std::nearbyint(Lerp(Global(gv_view_x).get().real(), x - view_w / 2, kGlide));
    const double ny = std::nearbyint(Lerp(Global(gv_view_y).get().real(), y - view_h / 2, kGlide));
    frame.line(4);
    const CValue cam = frame.call(fn_view_get_camera, 0);
    const double ang = frame.call(fn_camera_get_view_angle, cam).real();
    frame.line(5);
    frame.call(fn_scr_view_activate, frame.arg(0), frame.arg(1));
    frame.line(6);
    // With the inventory open the tilt counts as 0, so the view turns back towards level.
    const double tilt = Global(gv_inventory).get() == CValue(0) ? Global(gv_angle).get().real() : 0.0;
    frame.line(7);
    double a = 0;
    if (shake > 0) {
        // A shake of 4 gives whole-number jitter from -2 to 2; a shake of 1 truncates to 0 and
        // gives none.
        const double reach = std::trunc(shake * kAngleShake);
        a = ang + frame.call(fn_irandom_range, -reach, reach).real();
    }
    frame.line(8);
    frame.call(fn_camera_set_view_angle, cam, Lerp(ang, a + tilt, kAngleGlide));
    frame.line(9);
    const double room_w = Builtin(self, b_room_width).get().real();
    const double room_h = Builtin(self, b_room_height).get().real();
    // The upper limit is applied last: a room 1000 wide with a view of 400 stops the view at 600.
    frame.call(fn_camera_set_view_pos, cam, std::nearbyint(std::min(std::max(nx, 0.0), room_w - view_w)),
               std::nearbyint(std::min(std::max(ny, 0.0), room_h - view_h)));
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_view_coord, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_view_coord) = Method_New(&ScrViewCoord);
    return frame.ret();
}

GameScript g_script("scr_view_coord", &ScrViewCoord);
GameGlobalScript g_file("scr_view_coord", 10, &FileInit);

}  // namespace
