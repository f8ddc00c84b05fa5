// o_bosslaser: a straight laser beam of bosses and laser enemies. It grows
// from its origin to the edge of the view in its named direction, holds,
// pulls back and goes; the beam routine traces, draws and hurts along it. It
// carries a light and, fired from a laser ball, the ball. In two rooms it sits
// on a boss pointing down. All its per-frame logic runs in its Draw event.
#include <cstring>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"

namespace {

// No ball carried.
constexpr double kNoBall = -2;
constexpr double kDefaultReach = 384;
// How far past the view's edge the beam reaches.
constexpr double kEdgeMargin = 12;
constexpr double kGrow = 10;
constexpr double kPullBack = 20;
constexpr double kLightColour = 255;
// Above the second mirror body, where the beam starts in the emperor's room.
constexpr double kMirrorOffset = 22;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bosslaser_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_fx_laser_init);
    frame.line(2);
    Var(self, v_come) = 0;
    Var(self, v_come_cd) = 40;
    Var(self, v_lasdis) = 0;
    Var(self, v_lasdir) = 270;
    Var(self, v_budir) = "notSet";
    Var(self, v_dis) = 0;
    Var(self, v_classic) = 1;
    Builtin(self, b_image_speed) = 0.3;
    Builtin(self, b_image_xscale) = 0.5;
    Builtin(self, b_image_yscale) = 0.1;
    frame.line(12);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), 1, kLightColour);
    frame.line(13);
    Var(self, v_mylaba) = kNoBall;
    if (frame.call(fn_scrInstanceExists, obj::o_enemy_lasball).truth() &&
        frame.call(fn_place_meeting, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y) - CValue(4), obj::o_enemy_lasball).truth())
        Var(self, v_mylaba) = frame.call(fn_instance_nearest, ReadBuiltin(self, b_x), ReadBuiltin(self, b_y), obj::o_enemy_lasball);
}

// In the rooms where the beam sits on a boss: it follows the boss pointing
// down, or goes with it. False when the laser was destroyed.
bool RideBoss(ScriptFrame& frame, ZMObjectBase* self, int32_t room, int32_t boss, double above) {
    if (ReadBuiltin(self, b_room) != CValue(room)) return true;
    if (!frame.call(fn_scrInstanceExists, boss).truth()) {
        frame.call(fn_instance_destroy);
        return false;
    }
    for (ZMObjectBase* b : frame.with(boss)) {
        Builtin(self, b_x) = ReadBuiltin(b, b_x);
        Builtin(self, b_y) = ReadBuiltin(b, b_y) - CValue(above);
        break;
    }
    Var(self, v_budir) = "down";
    Var(self, v_lasdir) = 270;
    return true;
}

// Whether a value is the direction name (compared as text, which builds no
// string each frame).
bool Named(const CValue& value, const char* name) { return value.isString() && std::strcmp(value.text(), name) == 0; }

// The beam's reach for its named direction; a name not known keeps lasdir.
CValue Reach(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue budir = ReadVar(self, v_budir);
    const CValue x = ReadBuiltin(self, b_x);
    const CValue y = ReadBuiltin(self, b_y);
    if (Named(budir, "up")) {
        Var(self, v_lasdir) = 90;
        return frame.call(fn_distance_to_point, x, Global(gv_view_y).get()) + CValue(kEdgeMargin);
    }
    if (Named(budir, "left")) {
        Var(self, v_lasdir) = 180;
        return frame.call(fn_distance_to_point, Global(gv_view_x).get(), y) + CValue(kEdgeMargin);
    }
    if (Named(budir, "down")) {
        Var(self, v_lasdir) = 270;
        return frame.call(fn_distance_to_point, x, Global(gv_view_yh).get()) + CValue(kEdgeMargin);
    }
    if (Named(budir, "right")) {
        Var(self, v_lasdir) = 0;
        return frame.call(fn_distance_to_point, Global(gv_view_xw).get(), y) + CValue(kEdgeMargin);
    }
    return CValue(kDefaultReach);
}

// Grows, holds, pulls back; false when the laser was destroyed.
bool Beam(ScriptFrame& frame, ZMObjectBase* self, const CValue& reach) {
    const CValue come = ReadVar(self, v_come);
    if (come == CValue(0)) {
        if (ReadVar(self, v_lasdis) < reach)
            Var(self, v_lasdis) = ReadVar(self, v_lasdis) + CValue(kGrow);
        else
            Var(self, v_come) = 1;
    } else if (come == CValue(1)) {
        if (ReadVar(self, v_come_cd) > CValue(0))
            Var(self, v_come_cd) = ReadVar(self, v_come_cd) - CValue(1);
        else
            Var(self, v_come) = 2;
    } else if (come == CValue(2)) {
        if (ReadVar(self, v_lasdis) > CValue(0)) {
            Var(self, v_lasdis) = ReadVar(self, v_lasdis) - CValue(kPullBack);
        } else {
            frame.call(fn_instance_destroy);
            return false;
        }
    }
    return true;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bosslaser_Draw_0, self, other);
    frame.line(1);
    if (!RideBoss(frame, self, rm::rm_stage_roboss, obj::o_enemy_rotaboss, 0)) return;
    frame.line(8);
    if (!RideBoss(frame, self, rm::rm_stage_emperor, obj::o_enemy_mirror2, kMirrorOffset)) return;
    frame.line(15);
    const CValue ball = ReadVar(self, v_mylaba);
    if (ball != CValue(kNoBall)) {
        if (!frame.call(fn_scrInstanceExists, ball).truth()) {
            frame.call(fn_instance_destroy);
            return;
        }
        const CValue x = ReadBuiltin(self, b_x);
        const CValue y = ReadBuiltin(self, b_y);
        for (ZMObjectBase* b : frame.with(ball)) {
            Builtin(b, b_x) = x;
            Builtin(b, b_y) = y;
        }
    }
    frame.line(22);
    const CValue reach = Reach(frame, self);
    frame.line(40);
    if (!Beam(frame, self, reach)) return;
    frame.line(60);
    frame.call(fn_scr_light_step, ReadVar(self, v_mylight), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    if (ReadVar(self, v_lasdis) > CValue(0))
        frame.call(fn_scrLaser, ReadVar(self, v_lasdis), ReadVar(self, v_lasdir), ReadBuiltin(self, b_x), ReadBuiltin(self, b_y));
    frame.line(63);
    if (Global(gv_player_exists).get() == CValue(0)) frame.call(fn_instance_destroy);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_bosslaser_Destroy_0, self, other);
    frame.line(1);
    frame.call(fn_scr_debug_message, CValue("BLASER CLASSIC: ") + frame.call(fn_string, ReadVar(self, v_classic)) +
                                         CValue(" LASDIR: ") + frame.call(fn_string, ReadVar(self, v_lasdir)) +
                                         CValue(" BUDIR: ") + frame.call(fn_string, ReadVar(self, v_budir)));
    frame.line(2);
    frame.call(fn_scr_light_destroy, ReadVar(self, v_mylight));
}

GameEvent g_create("o_bosslaser", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_bosslaser", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_destroy("o_bosslaser", EVENT_DESTROY, 0, &Destroy);

}  // namespace
