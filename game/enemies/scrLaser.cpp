// The boss beam script file. scrLaser(length, direction, x0, y0) traces a
// beam from (x0, y0) in 8 px samples until solid ground or the length, draws
// it, sparks where it meets the ground and, while the game runs, hums and
// hurts the player on the line from the caller to the beam's end; it returns
// 1 when the player was touched (its debug lines are built only while the
// debug log is on: a beam runs every frame). scrDraw_Laser(x1, y1, x2, y2) draws the
// stretched beam body with its two caps and keeps one beam-end marker.
#include <algorithm>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

constexpr double kStep = 8;
constexpr double kWhite = 16777215;

// The blink values on which a beam end in the ground sparks.
bool SparkBlink(const CValue& blink) {
    for (double b : {1.0, 0.8, 0.6, 0.4, 0.2, 0.0})
        if (blink == CValue(b)) return true;
    return false;
}

// The trace: samples every 8 px from the origin while they are below the
// length, `dis` taking each sample found free of ground, up to the first one
// in ground; returns the distance of the sample the trace stopped at. The
// samples are looked at four at a time: a box around the four that meets no
// ground's box clears them all at once (a point in ground lies in its box),
// else each is tested on its own.
CValue Trace(ScriptFrame& frame, ZMObjectBase* self, const CValue& length, const CValue& direction, const CValue& x0,
             const CValue& y0) {
    constexpr int kGroup = 4;
    CValue i = 0;
    while (i < length) {
        CValue px[kGroup], py[kGroup], at[kGroup];
        int n = 0;
        for (CValue d = i; n < kGroup && d < length; d += kStep, ++n) {
            at[n] = d;
            px[n] = x0 + frame.call(fn_lengthdir_x, d, direction);
            py[n] = y0 + frame.call(fn_lengthdir_y, d, direction);
        }
        double left = px[0].real(), right = left, top = py[0].real(), bottom = top;
        for (int k = 1; k < n; ++k) {
            left = std::min(left, px[k].real());
            right = std::max(right, px[k].real());
            top = std::min(top, py[k].real());
            bottom = std::max(bottom, py[k].real());
        }
        const bool open = !(frame.call(fn_collision_rectangle, left - 2, top - 2, right + 2, bottom + 2, obj::solid_ground,
                                       false, true) > CValue(0));
        for (int k = 0; k < n; ++k) {
            if (!open && frame.call(fn_collision_point, px[k], py[k], obj::solid_ground, true, true) > CValue(0))
                return at[k];
            Var(self, v_dis) = at[k];
        }
        i = at[n - 1] + CValue(kStep);
    }
    return i;
}

RValue ScrLaser(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrLaser, self, other, argc, args);
    const CValue& length = frame.arg(0);
    const CValue& direction = frame.arg(1);
    const CValue& x0 = frame.arg(2);
    const CValue& y0 = frame.arg(3);
    frame.line(1);
    if (DebugLog_On()) frame.call(fn_scr_debugmsg, "(=) CALC LASER");
    CValue touched = 0;
    frame.line(3);
    const bool running = Global(gv_stop).get() == CValue(0);
    if (running) Var(self, v_i) = Trace(frame, self, length, direction, x0, y0);
    frame.line(12);
    const CValue reach = Var(self, v_dis).get() + CValue(kStep);
    const CValue xx2 = x0 + frame.call(fn_lengthdir_x, reach, direction);
    const CValue yy2 = y0 + frame.call(fn_lengthdir_y, reach, direction);
    Var(self, v_xx2) = xx2;
    Var(self, v_yy2) = yy2;
    frame.line(14);
    frame.call(fn_scrDraw_Laser, x0, y0, xx2, yy2);
    frame.line(16);
    if (SparkBlink(Global(gv_blink).get()) && frame.call(fn_instance_number, obj::o_fx_explosion) < CValue(9) &&
        frame.call(fn_place_meeting, xx2, yy2, obj::solid_ground).truth())
        frame.call(fn_scr_create_depth, xx2, yy2, -400, obj::o_fx_explosion);
    frame.line(19);
    if (running) {
        frame.call(fn_scr_sfx, 74);
        frame.line(21);
        const CValue hit = frame.call(fn_collision_line, Builtin(self, b_x).get(), Builtin(self, b_y).get(), xx2,
                                      yy2 + CValue(1), obj::o_player, false, false);
        if (hit > CValue(0)) {
            CValue d = 2;
            if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionFinale) &&
                Global(gv_hardmode).get() < CValue(2))
                d = 1;
            touched = 1;
            if (DebugLog_On()) frame.call(fn_scr_debugmsg, "LASERDAMAGE!");
            frame.call(fn_scr_hpup, -d + frame.call(fn_sign, Global(gv_hardmode).get()));
        }
    }
    return frame.ret(touched);
}

RValue ScrDrawLaser(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrDraw_Laser, self, other, argc, args);
    const CValue& x1 = frame.arg(0);
    const CValue& y1 = frame.arg(1);
    const CValue& x2 = frame.arg(2);
    const CValue& y2 = frame.arg(3);
    frame.line(1);
    if (DebugLog_On()) frame.call(fn_scr_debugmsg, "(=) DRAW LASER");
    const CValue frameIndex = Global(gv_indexAnim).get();
    frame.line(3);
    const CValue stretch =
        frame.call(fn_point_distance, x1, y1, x2, y2) / frame.call(fn_sprite_get_width, spr::beam_body);
    frame.call(fn_draw_sprite_ext, spr::beam_body, frameIndex, x1, y1, stretch, 1,
               frame.call(fn_point_direction, x1, y1, x2, y2), kWhite, 1);
    frame.line(4);
    frame.call(fn_draw_sprite_ext, spr::beam_origin_cap, frameIndex, x1, y1, 1, 1, 0, kWhite, 1);
    frame.call(fn_draw_sprite_ext, spr::beam_end_cap, frameIndex, x2, y2, 1, 1, 0, kWhite, 1);
    frame.line(6);
    if (!frame.call(fn_scrInstanceExists, obj::beam_end_marker).truth())
        frame.call(fn_scr_create_depth, x2, y2, Builtin(self, b_depth).get() - CValue(10), obj::beam_end_marker);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrLaser, self, other, argc, args);
    frame.line(1);
    Global(gv_scrLaser) = Method_New(&ScrLaser);
    Global(gv_scrDraw_Laser) = Method_New(&ScrDrawLaser);
    return frame.ret();
}

GameScript g_laser("scrLaser", &ScrLaser);
GameScript g_draw("scrDraw_Laser", &ScrDrawLaser);
GameGlobalScript g_file("scrLaser", 10, &FileInit);

}  // namespace
