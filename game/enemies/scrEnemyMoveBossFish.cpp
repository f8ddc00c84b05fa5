// scrEnemyMoveBossFish: the fish boss sways near home following the player up
// and down while its gun fires; after eight shots it charges left, dropping a
// mine and (with the player behind it) two fish robots; then it swims home
// while a row of ice falls from the top of the view. In every phase it drops
// bombs on a player below it and rockets at a player above it.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

constexpr double kAccel = 0.4;
constexpr double kTopVspeed = 0.8;
constexpr double kSway = 48;
constexpr double kSwayStep = 0.2;
constexpr double kChargeReach = 256;
constexpr double kShotsPerCharge = 7;  // the charge starts after more than this many
constexpr double kMines = 6;
constexpr double kTop = 152;
constexpr double kBottom = 455;

// Keeps the boss inside its water band and one pixel a step towards a player
// more than 32 pixels above or below.
void CommonVertical(ZMObjectBase* self, const CValue& py) {
    const CValue y = Builtin(self, b_y).get();
    if (y > CValue(kBottom))
        Builtin(self, b_y) -= 1;
    else if (y < CValue(kTop))
        Builtin(self, b_y) += 1;
    else if (py > y + CValue(32))
        Builtin(self, b_y) += 1;
    else if (py < y - CValue(32))
        Builtin(self, b_y) -= 1;
}

void Hover(ZMObjectBase* self, const CValue& py) {
    Var(self, v_fireCount) = 0;
    CommonVertical(self, py);
    const CValue x = Builtin(self, b_x).get();
    const CValue home = Var(self, v_xxx).get();
    if (Var(self, v_iPhase).get() == CValue(0)) {
        if (x > home - CValue(kSway))
            Builtin(self, b_x) -= kSwayStep;
        else
            Var(self, v_iPhase) = 1;
    } else {
        if (x < home)
            Builtin(self, b_x) += kSwayStep;
        else
            Var(self, v_iPhase) = 0;
    }
    if (Var(self, v_fireCountAll).get() > CValue(kShotsPerCharge)) Var(self, v_phase) = 1;
}

bool InsideView(ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    return Global(gv_view_x).get() < x && x < Global(gv_view_xw).get() && Global(gv_view_y).get() < y &&
           y < Global(gv_view_yh).get();
}

void Charge(ScriptFrame& frame, ZMObjectBase* self, const CValue& px) {
    Builtin(self, b_vspeed) = 0;
    Var(self, v_fireCountAll) = 0;
    if (Builtin(self, b_x).get() > Var(self, v_xxx).get() - CValue(kChargeReach)) {
        if (Builtin(self, b_hspeed).get() > CValue(-4)) Builtin(self, b_hspeed) -= 0.1;
    } else {
        Var(self, v_fireCount) = 0;
        Var(self, v_phase) = 2;
    }
    if (Var(self, v_fireCount).get() == CValue(0) && Builtin(self, b_hspeed).get() > CValue(-1)) {
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get();
        if (InsideView(self) &&
            frame.call(fn_instance_number, obj::o_enemy_watermine) < CValue(kMines) + Global(gv_hardmode).get())
            frame.call(fn_scr_create_depth, x, y, 600, obj::o_enemy_watermine);
        if (px > x) {
            frame.call(fn_scr_create_depth, x + CValue(16), y - CValue(16), 600, obj::o_enemy_fish);
            frame.call(fn_scr_create_depth, x + CValue(32), y + CValue(16), 600, obj::o_enemy_fish);
        }
        Var(self, v_fireCount) += 1;
    }
    Var(self, v_iPhase) = 0;
}

void IceRow(ScriptFrame& frame) {
    Global(gv_screenshake) = 2;
    const CValue left = Global(gv_view_x).get();
    const CValue top = Global(gv_view_y).get() - CValue(32);
    const CValue end = Global(gv_view_w).get() + CValue(32);
    for (CValue o = -32; o < end; o = o + frame.call(fn_irandom_range, 40, 128)) {
        frame.call(fn_scr_create_depth, left + o, top, 0, obj::objAttackIce);
        frame.call(fn_scr_debug_message, CValue("ICE CREATED D: ") + frame.call(fn_string, o));
    }
}

void Return(ScriptFrame& frame, ZMObjectBase* self, const CValue& py) {
    CommonVertical(self, py);
    bool home = false;
    if (Builtin(self, b_x).get() < Var(self, v_xxx).get()) {
        if (Builtin(self, b_hspeed).get() < CValue(1)) Builtin(self, b_hspeed) += 0.1;
    } else {
        Builtin(self, b_hspeed) = 0;
        Var(self, v_fireCount) = 0;
        Var(self, v_phase) = 0;
        home = true;
    }
    // One row per return: none on the step that reaches home.
    if (!home && Var(self, v_fireCount).get() < CValue(1)) {
        IceRow(frame);
        Var(self, v_fireCount) += 1;
    }
}

// Three of a kind in a row under or over the boss, when none is left.
void DropRow(ScriptFrame& frame, ZMObjectBase* self, int32_t kind) {
    if (frame.call(fn_instance_exists, kind).truth()) return;
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue depth = Builtin(self, b_depth).get() + CValue(100);
    for (double dx : {-40.0, 0.0, 40.0}) frame.call(fn_scr_create_depth, x + CValue(dx), y, depth, kind);
}

void Drops(ScriptFrame& frame, ZMObjectBase* self, const CValue& px, const CValue& py) {
    if (!(px > Builtin(self, b_x).get() - CValue(64))) return;
    if (py > Builtin(self, b_y).get() + CValue(32)) DropRow(frame, self, obj::o_chainbombm);
    if (py < Builtin(self, b_y).get() - CValue(32)) DropRow(frame, self, obj::o_bossrocket_v);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scrEnemyMoveBossFish, self, other, argc, args);
    frame.line(1);
    const CValue px = Global(gv_playerx).get();
    const CValue py = Global(gv_playery).get();
    bool tracking = false;
    frame.line(2);
    const CValue phase = Var(self, v_phase).get();
    if (phase == CValue(0)) {
        tracking = true;
        Hover(self, py);
    } else if (phase == CValue(1)) {
        Charge(frame, self, px);
        tracking = true;
    } else if (phase == CValue(2)) {
        Return(frame, self, py);
    }
    frame.line(40);
    if (tracking) {
        const CValue y = Builtin(self, b_y).get();
        if (py < y - CValue(8) && Builtin(self, b_vspeed).get() > CValue(-kTopVspeed))
            Builtin(self, b_vspeed) -= kAccel;
        if (py > y + CValue(8) && Builtin(self, b_vspeed).get() < CValue(kTopVspeed))
            Builtin(self, b_vspeed) += kAccel;
    }
    frame.line(46);
    Drops(frame, self, px, py);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scrEnemyMoveBossFish, self, other, argc, args);
    frame.line(1);
    Global(gv_scrEnemyMoveBossFish) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scrEnemyMoveBossFish", &Script);
GameGlobalScript g_file("scrEnemyMoveBossFish", 10, &FileInit);

}  // namespace
