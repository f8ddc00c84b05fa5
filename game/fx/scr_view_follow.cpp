// scr_view_follow(target): moves the camera one step towards its follow
// target: a 10 % glide that looks ahead where the camera hints point, leads
// the player's fall, keeps a non-player target and the player in view
// together, shakes and stays inside the room; makes the player the target
// again when the target is gone.
#include <algorithm>
#include <cmath>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr double kPlayerLift = 12;   // the player's reference point above playery
constexpr double kTargetLift = 24;   // the target's reference point above its y
constexpr double kLookX = 64;        // horizontal look-ahead per hint
constexpr double kLookY = 48;        // vertical look-ahead per hint
constexpr double kLead = 8;          // vertical lead per unit of the player's vspeed
constexpr double kHalfW = 192;
constexpr double kHalfH = 108;
constexpr double kRestDrop = 24;     // at rest the target stands this far below the centre
constexpr double kGlide = 0.1;

double Lerp(double a, double b, double t) { return a + (b - a) * t; }
double Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
double Num(const GameVariable& v) { return Global(v).get().real(); }

RValue ScrViewFollow(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_view_follow, self, other, argc, args);
    const CValue& target = frame.arg(0);
    frame.line(1);
    // While a block is pushed the camera moves only while the controller's
    // half-second blink flag is 0 (with no controller, it moves).
    bool show = true;
    if (Global(gv_pushnow).get() != CValue(0) && frame.call(fn_instance_exists, obj::o_control).truth())
        show = Var(frame.call(fn_instance_find, obj::o_control, 0), v_blink).get() == CValue(0);
    frame.line(2);
    const double px = Num(v_playerx);
    const double py = Num(v_playery);
    frame.call(fn_scr_view_activate, px, py - kPlayerLift);
    frame.line(3);
    if (!frame.call(fn_scrInstanceExists, target).truth()) {
        if (frame.call(fn_instance_exists, obj::o_player).truth()) {
            if (DebugLog_On()) frame.call(fn_scr_debug_message, "VIEW FOLLOW SET FROM NON EXISTING TO PLAYER..");
            Global(gv_view_follow) = obj::o_player;
        }
        return frame.ret();
    }
    frame.line(4);
    if (!show || Global(gv_pause).get() != CValue(0)) return frame.ret();
    frame.line(5);
    double right = 0, left = 0, down = 0, up = 0;
    double offx = 0, offy = 0;
    Global(gv_view_look) = 1;
    double target_x = 0, target_y = 0;
    for (ZMObjectBase* instance : frame.with(target)) {
        target_x = Builtin(instance, b_x).get().real();
        target_y = Builtin(instance, b_y).get().real();
        break;
    }
    frame.line(6);
    const bool free_play = Global(gv_inventory).get() == CValue(0) && Global(gv_stage).get() > CValue(0) &&
                           Global(gv_scorecap).get() == CValue(0) && Global(gv_store_open).get() == CValue(0) &&
                           Global(gv_dialog).get() == CValue("") && Global(gv_player_hp).get() > CValue(0) &&
                           Global(gv_pause).get() == CValue(0);
    if (free_play) {
        if (Global(gv_view_follow).get() != CValue(obj::o_player)) {
            // Aim half-way between the target and the player to keep both in view.
            const double dir =
                frame.call(fn_point_direction, target_x, target_y - kTargetLift, px, py - kPlayerLift).real();
            const double dist =
                frame.call(fn_point_distance, target_x, target_y - kTargetLift, px, py - kPlayerLift).real();
            offx = std::floor(frame.call(fn_lengthdir_x, dist * 0.5, dir).real());
            offy = std::floor(frame.call(fn_lengthdir_y, dist * 0.5, dir).real());
        }
        right = Sign(Num(v_cam_right));
        left = Sign(Num(v_cam_left));
        down = Sign(Num(v_camLower) + Num(v_cam_down));
        up = Sign(Num(v_camLift) + Num(v_cam_up));
    } else if (Global(gv_store_open).get() > CValue(0)) {
        up = 2;
    }
    frame.line(7);
    const double lead = std::floor(Num(v_player_vspeed) * kLead);
    frame.line(8);
    const double tx = target_x + offx + right * kLookX - left * kLookX;
    const double ty = target_y + lead + offy + down * kLookY - up * kLookY;
    frame.line(9);
    const bool loading = Global(gv_loading).get() != CValue(0);
    double shake = Num(v_screenshake);
    if (loading || Global(gv_fx_shake).get() == CValue(0)) shake = 0;
    frame.line(10);
    const CValue cam = frame.call(fn_view_get_camera, 0);
    const double cx = frame.call(fn_camera_get_view_x, cam).real();
    const double cy = frame.call(fn_camera_get_view_y, cam).real();
    frame.line(11);
    double nx, ny;
    if (!loading) {
        nx = std::nearbyint(Lerp(cx, tx - kHalfW + shake, kGlide));
        ny = std::nearbyint(Lerp(cy, ty - kHalfH - kRestDrop + shake, kGlide));
    } else {
        nx = std::nearbyint(tx - kHalfW);
        ny = std::nearbyint(ty - kHalfH);
    }
    frame.line(12);
    double sx = 0, sy = 0;
    if (Global(gv_screenshake).get() > CValue(0) && Global(gv_fx_shake).get() > CValue(0)) {
        sx = frame.call(fn_random_range, -shake, shake).real();
        sy = frame.call(fn_random_range, -shake, shake).real();
    }
    frame.line(13);
    // The shake is added after the room clamp.
    const double room_w = Builtin(self, b_room_width).get().real();
    const double room_h = Builtin(self, b_room_height).get().real();
    frame.call(fn_camera_set_view_pos, cam, std::min(std::max(nx, 0.0), room_w - Num(v_view_w)) + sx,
               std::min(std::max(ny, 0.0), room_h - Num(v_view_h)) + sy);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_view_follow, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_view_follow) = Method_New(&ScrViewFollow);
    return frame.ret();
}

GameScript g_script("scr_view_follow", &ScrViewFollow);
GameGlobalScript g_file("scr_view_follow", 10, &FileInit);

}  // namespace
