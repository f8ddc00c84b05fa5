// The rules the three stage drones share.
#include "game/builtin_names.h"
#include "game/stage/drones/folder_names.h"
#include "game/stage/drones/stage_drone.h"

#include "game/asset_ids.h"
#include "game/core/game_code.h"

namespace {

// Holds the movement, senses and death that the drone objects call from their events. Drone_Create
// stores home in xx and yy; Drone_LeaveRest and Drone_JoinPlayer choose a destination and a travel
// time and set state 1, and Drone_Travel then flies there. The caller counts ki_stay_cd down and
// changes the other states. Drone_HitTest ends the instance, so it belongs at the end of a step.
constexpr double kPlayerRange = 128;
constexpr double kCoinRange = 192;
constexpr int32_t kHome = 48;
// Colours are stored as blue, green, red: 0xFFFF00 is full blue and green without red.
constexpr int32_t kAqua = 16776960;

}  // namespace

void Drone_Create(ScriptFrame& frame, ZMObjectBase* self, int32_t movecd, double tspMax, int32_t stayMin,
                  int32_t stayMax, int32_t lightSprite) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    Var(self, v_ki_state) = 0;
    Var(self, v_ki_dest_x) = x;
    Var(self, v_ki_dest_y) = y;
    Var(self, v_ki_stay_cd) = frame.call(fn_irandom_range, stayMin, stayMax);
    Var(self, v_movecd) = movecd;
    Var(self, v_tsp) = 1;
    // A threshold for speeding up, not a cap: with 0.6 and a step of 1, tsp goes from 0 to 1 and
    // stays there.
    Var(self, v_tsp_max) = tspMax;
    Var(self, v_tsp_step) = 1;
    Var(self, v_xx) = x;
    Var(self, v_yy) = y;
    Builtin(self, b_image_speed) = 0;
    Var(self, v_mylight) = frame.call(fn_scr_light_create, lightSprite, x, y, 1, kAqua);
}

bool Drone_PlayerNear(ScriptFrame& frame) {
    // distance_to_point measures from the calling instance's bounding box, so the frame must
    // belong to the drone. Exactly 128 is not near.
    return frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get()) < CValue(kPlayerRange);
}

bool Drone_OnScreen(ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    // Tests the drone's origin, not its sprite, and a drone exactly on an edge counts as outside.
    return x > Global(gv_view_x).get() && x < Global(gv_view_xw).get() && y > Global(gv_view_y).get() &&
           y < Global(gv_view_yh).get();
}

void Drone_LeaveRest(ScriptFrame& frame, ZMObjectBase* self, const DroneKind& kind) {
    const CValue xx = Var(self, v_xx).get();
    const CValue yy = Var(self, v_yy).get();
    // Picks around home, not around the present place, so repeated trips do not wander off: home x
    // 200 gives 152 to 248.
    Var(self, v_ki_dest_x) = frame.call(fn_irandom_range, xx - CValue(kHome), xx + CValue(kHome));
    Var(self, v_ki_dest_y) = frame.call(fn_irandom_range, yy - CValue(kHome), yy + CValue(kHome));
    Var(self, v_ki_stay_cd) = frame.call(fn_irandom_range, kind.stayMin, kind.stayMax);
    Var(self, v_ki_state) = 1;
}

void Drone_Travel(ScriptFrame& frame, ZMObjectBase* self, const DroneKind& kind) {
    const CValue dx = Var(self, v_ki_dest_x).get();
    const CValue dy = Var(self, v_ki_dest_y).get();
    const CValue d = frame.call(fn_distance_to_point, dx, dy);
    const CValue tsp = Var(self, v_tsp).get();
    const CValue step = Var(self, v_tsp_step).get();
    // Beyond 8 px tsp rises, between 4 and 8 it falls no lower than 1, and within 4 it falls to 0,
    // which halts the drone at its next steering.
    if (d > CValue(8)) {
        if (tsp < Var(self, v_tsp_max).get()) Var(self, v_tsp) = tsp + step;
    } else if (d > CValue(4)) {
        if (tsp > CValue(1)) Var(self, v_tsp) = tsp - step;
    } else if (tsp > CValue(0)) {
        Var(self, v_tsp) = tsp - step;
    }
    // Between steerings the drone keeps its course and speed, so a new destination or tsp shows
    // only when this count is 0. With steerEvery 30, 30 calls count down and the 31st steers.
    if (Var(self, v_movecd).get() > CValue(0)) {
        Var(self, v_movecd) -= 1;
        return;
    }
    const CValue jx = frame.call(fn_irandom_range, -kind.jitterX, kind.jitterX);
    const CValue jy = frame.call(fn_irandom_range, -kind.jitterY, kind.jitterY);
    frame.call(fn_move_towards_point, frame.call(fn_round, dx + jx), frame.call(fn_round, dy + jy),
               frame.call(fn_floor, Var(self, v_tsp).get()));
    Var(self, v_movecd) = kind.steerEvery;
}

void Drone_JoinPlayer(ScriptFrame& frame, ZMObjectBase* self, const DroneKind& kind) {
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    // For px 300 the spots are 252 to 283 or 317 to 348, which keeps the drone from hovering right
    // over the player. Separate statements fix the order of the random draws, which C++ leaves
    // open between arguments.
    const CValue a = frame.call(fn_irandom_range, px - CValue(48), px - CValue(17));
    const CValue b = frame.call(fn_irandom_range, px + CValue(17), px + CValue(48));
    const CValue c = frame.call(fn_irandom_range, py - CValue(52), py - CValue(24));
    Var(self, v_ki_dest_x) = frame.call(fn_choose, a, b);
    Var(self, v_ki_dest_y) = c;
    Var(self, v_ki_stay_cd) = frame.call(fn_irandom_range, kind.stayMin, kind.stayMax);
    Var(self, v_ki_state) = 1;
}

bool Drone_NearestCoin(ScriptFrame& frame, ZMObjectBase* self, CValue* cx, CValue* cy) {
    // On false, cx and cy are left untouched, so callers must test the result first.
    if (!frame.call(fn_scrInstanceExists, obj::o_item_coin).truth()) return false;
    const CValue coin =
        frame.call(fn_instance_nearest, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_item_coin);
    bool found = false;
    for (ZMObjectBase* c : frame.with(coin)) {
        *cx = Builtin(c, b_x).get();
        *cy = Builtin(c, b_y).get();
        found = true;
    }
    return found;
}

bool Drone_CoinNear(ScriptFrame& frame, ZMObjectBase* self) {
    CValue cx, cy;
    if (!Drone_NearestCoin(frame, self, &cx, &cy)) return false;
    return frame.call(fn_distance_to_point, cx, cy) < CValue(kCoinRange);
}

bool Drone_HitTest(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    if (!frame.call(fn_place_meeting, x, y, obj::player_shot_parent).truth()) return false;
    frame.call(fn_scr_create_depth, x, y, -400, obj::o_fx_explosion);
    frame.call(fn_scr_create_depth, x, y, 0, obj::smoke_puff);
    // irandom(3) gives 0 to 3, so 0 and 1 drop a coin: an even chance.
    if (frame.call(fn_irandom, 3) < CValue(2)) frame.call(fn_scr_create_depth, x, y, 50, obj::o_item_coin);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    // The code after this still runs, so a caller must not use the light again.
    frame.call(fn_instance_destroy);
    return true;
}
