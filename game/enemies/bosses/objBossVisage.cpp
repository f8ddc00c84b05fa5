// objBossVisage: the Visage. Everywhere but the prison stage it is a boss
// stepped and drawn from its Draw (its movement hunts the player once seen).
// In the prison room it is a prisoner held in a sealed cell: pinned in place
// and never shooting, it heals and sweeps the cell with four turning beams
// once the player comes near; when the cell opens it sinks out of sight and
// rewards, once per saved stage, the player who never hurt it.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/helpers/debug_log.h"
#include "game/core/game_code.h"
#include "game/enemies/bosses/folder_names.h"
#include "game/enemies/enemy_cells.h"

namespace {

// The cell and the pinned prisoner.
constexpr double kCellX = 1088, kCellY = 760;
// Unlock slots of the prison stage: the cell lock, and the release rewarded.
constexpr double kCellLock = 1, kRewarded = 3;
constexpr double kNoShot = -4;
constexpr double kWakeRange = 160;
constexpr double kBeamLength = 290;
constexpr double kBeamTurn = 0.5;
// Below this y the released prisoner is out of sight.
constexpr double kGoneY = 1000;
constexpr double kReleaseQuest = 17;
constexpr double kOpenSound = 51;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossVisage_Create_0, self, other);
    frame.line(1);
    Var(self, v_yyy) = Builtin(self, b_y).get();
    frame.line(2);
    frame.call(fn_scr_enemy_init);
    frame.line(3);
    frame.call(fn_scr_boss_init);
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossVisage_Destroy_0, self, other);
    frame.line(1);
    if (!DebugLog_On()) return;  // the line is built only while the log writes it
    const CValue stage = Global(gv_stage_id).get();
    const CValue boss = Var(self, v_iamboss).get();
    frame.call(fn_scr_debug_message, CValue("*** VISAGE DESTROY: ") +
                                         frame.call(fn_string, EnemyCell(Global(gv_stage_unlock).get(), stage, kCellLock)) +
                                         CValue(" > 0  IAMBOSS: ") + frame.call(fn_string, boss) +
                                         CValue(" STAGEBOSS: ") +
                                         frame.call(fn_string, EnemyItem(Global(gv_stage_boss).get(), boss)));
}

void Regenerate(ZMObjectBase* self) {
    const CValue hpmax = Var(self, v_hpmax).get();
    if (Var(self, v_hp).get() < hpmax * CValue(0.8)) Var(self, v_hp) += 0.02;
    if (Var(self, v_hp).get() < hpmax * CValue(0.5)) Var(self, v_hp) += 1;
}

void Sink(ScriptFrame& frame, ZMObjectBase* self, const CValue& stage) {
    frame.line(20);
    if (Var(self, v_phase).get() == CValue(0)) {
        frame.call(fn_scr_sfx, kOpenSound);
        Var(self, v_phase) = 1;
    }
    frame.line(24);
    if (Builtin(self, b_y).get() > CValue(kGoneY)) {
        if (EnemyCell(Global(gv_stage_unlock).get(), stage, kRewarded) == CValue(0)) {
            frame.line(26);
            // Karma only for a prisoner at full health: never hurt.
            if (Var(self, v_hp).get() == Var(self, v_hpmax).get()) frame.call(fn_scrKarma, 1);
            frame.call(fn_scrQuestSet, 1, kReleaseQuest);
            EnemySetCell(v_stage_unlock, stage, kRewarded, 1);
        }
    } else {
        frame.line(31);
        Builtin(self, b_y) += 1;
    }
}

void Sweep(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(34);
    Builtin(self, b_x) = kCellX;
    Builtin(self, b_y) = kCellY;
    Builtin(self, b_hspeed) = 0;
    Builtin(self, b_vspeed) = 0;
    frame.line(38);
    if (frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get() - CValue(12)) <
        CValue(kWakeRange))
        Var(self, v_phase) = 1;
    frame.line(40);
    if (!(Var(self, v_phase).get() > CValue(0))) return;
    if (!Global(gv_stop).get().truth()) {
        if (Var(self, v_iPhase).get() < CValue(360))
            Var(self, v_iPhase) += kBeamTurn;
        else
            Var(self, v_iPhase) = 0;
    }
    frame.line(46);
    const CValue angle = Var(self, v_iPhase).get();
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    for (double quarter : {0.0, 90.0, 180.0, 270.0}) frame.call(fn_scrLaser, kBeamLength, angle + CValue(quarter), x, y);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objBossVisage_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.call(fn_scr_enemy_draw);
    frame.line(3);
    if (Builtin(self, b_room).get() != CValue(rm::rm_stage_ionLaser)) return;
    const CValue stage = Global(gv_stage_id).get();
    const CValue lock = EnemyCell(Global(gv_stage_unlock).get(), stage, kCellLock);
    frame.line(5);
    frame.call(fn_draw_sprite, spr::visage_prison_cell, lock, kCellX, kCellY);
    frame.line(6);
    Var(self, v_ammotype) = kNoShot;
    frame.line(7);
    Regenerate(self);
    if (lock > CValue(0))
        Sink(frame, self, stage);
    else
        Sweep(frame, self);
}

GameEvent g_create("objBossVisage", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("objBossVisage", EVENT_DESTROY, 0, &Destroy);
GameEvent g_draw("objBossVisage", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
