// o_stage_elev: a lift travelling sideways at 3 px per frame from its start
// to its end and jumping back. It carries an overlapping player along and
// hurts one it would push into a wall.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/stage/movers/folder_names.h"

namespace {

constexpr double kSpeed = 3;
constexpr double kLookAhead = 12;
constexpr double kCrush = -16;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_elev_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(), Builtin(self, b_y).get() + CValue(8), 1,
               255);
    frame.line(2);
    Var(self, v_start_x) = Builtin(self, b_x).get();
    Var(self, v_end_x) = Var(self, v_start_x).get() + CValue(128);
    frame.line(3);
    frame.call(fn_scrScanInit);
}

// One travelling frame in direction `dir` (+1 right, -1 left): the lift moves,
// then carries or crushes an overlapping player.
void Travel(ScriptFrame& frame, ZMObjectBase* self, double dir) {
    Builtin(self, b_x) = Builtin(self, b_x).get() + CValue(dir * kSpeed);
    frame.call(fn_scr_sfx, 107);
    if (!frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth())
        return;
    const CValue ahead = Global(gv_playerx).get() + CValue(dir * kLookAhead);
    const CValue py = Global(gv_playery).get();
    const CValue wall =
        frame.call(fn_collision_line, ahead, py - CValue(1), ahead, py - CValue(27), obj::solid_ground, false, true);
    if (wall < CValue(0)) {
        for (ZMObjectBase* player : frame.with(obj::o_player))
            Builtin(player, b_x) = Builtin(player, b_x).get() + CValue(dir * kSpeed);
    } else {
        frame.call(fn_scr_hpup, kCrush);
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_elev_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
    frame.line(2);
    if (Global(gv_stop).get() != CValue(0)) return;
    const CValue x = Builtin(self, b_x).get();
    const CValue start = Var(self, v_start_x).get();
    const CValue end = Var(self, v_end_x).get();
    if (end > start) {
        if (x < end)
            Travel(frame, self, 1);
        else
            Builtin(self, b_x) = start;
    } else {
        if (x > end)
            Travel(frame, self, -1);
        else
            Builtin(self, b_x) = start;
    }
}

GameEvent g_create("o_stage_elev", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_elev", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
