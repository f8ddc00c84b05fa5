// o_enemy_spawn: a stationary spawner that releases one enemy of its kind at
// a time. Its movement kind triggers it and runs its cooldown; its animation
// end releases the enemy; a repair enemy on it, or a fresh rebuild, boosts
// it: faster, healing, and a release at every animation end. In the mini
// game's room it is always on and its releases count for the score.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/enemy_cells.h"
#include "game/enemies/enemy_dialog.h"
#include "game/enemies/folder_names.h"

namespace {

// No release while this many of the spawner's enemies are about.
constexpr double kCrowd = 12;
// The view widened by this much on every side counts as on screen.
constexpr double kMargin = 32;

bool InMiniGame(ZMObjectBase* self) { return Builtin(self, b_room).get() == CValue(rm::rm_stage_minigame); }

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_spawn_Create_0, self, other);
    frame.line(1);
    Var(self, v_ienemy) = obj::o_enemy_drone;
    Var(self, v_ispawn) = 0;
    Var(self, v_ispawnow) = 0;
    Var(self, v_imyspawn) = -1;
    Var(self, v_icreated) = 0;
    Var(self, v_spawntype) = 0;
    Var(self, v_unlockid) = 0;
    Var(self, v_hit) = 0;
    Var(self, v_iBoost) = 0;
    Var(self, v_ispawnCd) = 0;
    Var(self, v_ispawnInit) = 180;
    Var(self, v_ispawnCd) = Var(self, v_ispawnInit).get();
    Var(self, v_allFresh) = 0;
    frame.line(14);
    if (InMiniGame(self)) Var(self, v_ispawnInit) = 60;
    frame.line(15);
    if (Global(gv_hardmode).get() > CValue(0)) Var(self, v_ienemy) = obj::o_enemy_kamika;
    frame.line(16);
    frame.call(fn_scr_enemy_init);
    frame.line(17);
    Builtin(self, b_image_speed) = 0;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_spawn_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scr_enemy_step);
    frame.call(fn_scr_enemy_draw);
    frame.line(3);
    if (frame.call(fn_instance_exists, obj::objBossBot).truth()) {
        if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::objBossBot).truth() ||
            Var(self, v_allFresh).get() > CValue(0)) {
            frame.line(5);
            if (Global(gv_stop).get() == CValue(0)) Builtin(self, b_image_speed) = 2;
            Var(self, v_sprite) = spr::spr_1333;
            if (Var(self, v_hp).get() < Var(self, v_hpmax).get()) Var(self, v_hp) += 1;
            Var(self, v_iBoost) = 1;
        } else {
            frame.line(11);
            Var(self, v_iBoost) = 0;
            Var(self, v_sprite) = spr::spawner;
        }
    } else {
        Var(self, v_iBoost) = 0;
    }
    frame.line(16);
    if (Var(self, v_allFresh).get() > CValue(0)) Var(self, v_allFresh) -= 1;
}

// Enemies released in the air stand in front of the scenery.
bool Flying(const CValue& object) {
    static const int32_t kFlyers[] = {obj::spawner_flyer,        obj::o_enemy_prime, obj::o_enemy_fly,
                                      obj::o_enemy_fish,   obj::o_enemy_ram,   obj::o_enemy_lasball,
                                      obj::o_enemy_psiorb, obj::o_enemy_bird,  obj::o_enemy_bee};
    for (int32_t flyer : kFlyers)
        if (object == CValue(flyer)) return true;
    return false;
}

bool OnScreen(ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    return x + CValue(kMargin) > Global(gv_view_x).get() && x - CValue(kMargin) < Global(gv_view_xw).get() &&
           y - CValue(kMargin) < Global(gv_view_yh).get() && y + CValue(kMargin) > Global(gv_view_y).get();
}

void Release(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(9);
    const CValue kind = Var(self, v_ienemy).get();
    const double depth = Flying(kind) ? 300 : 600;
    frame.line(11);
    Var(self, v_imyspawn) = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(),
                                       Builtin(self, b_y).get() + CValue(24), depth, kind);
    frame.line(12);
    const bool miniGame = InMiniGame(self);
    for (ZMObjectBase* e : frame.with(Var(self, v_imyspawn).get())) {
        Var(e, v_dropChance) = 0;
        Var(e, v_dropcoin) = 0;
        if (miniGame) Var(e, v_mgame) = 1;
    }
    frame.line(17);
    Var(self, v_icreated) += 1;
    Var(self, v_ispawn) = 1;
    Var(self, v_ispawnCd) = Var(self, v_ispawnInit).get();
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_enemy_spawn_Other_7, self, other);
    frame.line(1);
    const CValue unlock = Var(self, v_unlockid).get();
    if (unlock != CValue(0) &&
        !(EnemyCell(Global(gv_stage_unlock).get(), Global(gv_stage_id).get(), unlock) > CValue(0)))
        return;
    frame.line(3);
    const bool active = InMiniGame(self) || (!EnemyDialogShown(v_dialog) && OnScreen(self));
    if (active) {
        frame.line(5);
        bool release = true;
        if (Var(self, v_imyspawn).get() != CValue(-1) && !(Var(self, v_iBoost).get() > CValue(0)))
            release = !frame.call(fn_scrInstanceExists, Var(self, v_imyspawn).get()).truth();
        // However boosted, a spawner adds nothing to a crowd of its enemies.
        if (release && frame.call(fn_instance_number, Var(self, v_ienemy).get()) >= CValue(kCrowd)) release = false;
        if (release) Release(frame, self);
    }
    frame.line(20);
    Builtin(self, b_image_index) = 0;
}

GameEvent g_create("o_enemy_spawn", EVENT_CREATE, 0, &Create);
GameEvent g_end("o_enemy_spawn", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("o_enemy_spawn", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);

}  // namespace
