// scr_enemy_move_swampboss: the swamp boss's own Draw behaviour: it shows its
// body (and, below 60 % of its hit points, plays the damage animation once and
// changes to the hurt body), rises and sinks with the player's height while
// it fights, takes its rest line from the room's anchors, fades in rising out
// of the swamp once the player comes near, then fights through the common
// enemy step and draw; it keeps one far-back flash in existence.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

// The height the boss rises to while arriving and while the player is high.
constexpr double kRaise = 48;
// Hit-point share below which the hurt look begins.
constexpr double kHurtShare = 0.6;
constexpr double kAnimLast = 7;
constexpr double kAnimRate = 0.05;
constexpr double kFarBackDepth = 2147483450;

void ShowBody(ZMObjectBase* self, double sprite, bool withFire) {
    Var(self, v_sprite) = sprite;
    if (withFire) Var(self, v_sprite_fire) = Var(self, v_sprite).get();
    Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
}

void NormalLook(ScriptFrame& frame, ZMObjectBase* self) {
    frame.call(fn_draw_sprite, spr::swamp_boss_body, Builtin(self, b_image_index).get(), Builtin(self, b_x).get(),
               Builtin(self, b_y).get());
    frame.line(3);
    if (Var(self, v_hp).get() < Var(self, v_hpmax).get() * CValue(kHurtShare)) {
        if (Var(self, v_animEnd).get() == CValue(1) && Var(self, v_sprite).get() != CValue(spr::swamp_boss_hurt))
            ShowBody(self, spr::swamp_boss_hurt, true);
        frame.line(9);
        if (Var(self, v_animEnd).get() == CValue(0)) {
            if (Var(self, v_animInd).get() < CValue(kAnimLast)) {
                Var(self, v_animInd) += kAnimRate;
                frame.call(fn_scr_sfx, snd::snd_131);
            } else {
                Var(self, v_animEnd) = 1;
            }
            frame.call(fn_draw_sprite, spr::spr_729, frame.call(fn_round, Var(self, v_animInd).get()),
                       Builtin(self, b_x).get(), Builtin(self, b_y).get());
        }
    } else {
        frame.line(20);
        Var(self, v_sprite) = spr::swamp_boss_body;
        Builtin(self, b_sprite_index) = Var(self, v_sprite).get();
    }
}

void AlternativeLook(ScriptFrame& frame, ZMObjectBase* self) {
    if (Var(self, v_destrox).get() == CValue(1)) {
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(),
                   Builtin(self, b_depth).get() - CValue(50), obj::o_enemy_swampboss_vrdo);
        Global(gv_screenshake) = 1;
        Var(self, v_destrox) = 0;
    }
    frame.line(28);
    if (Var(self, v_sprite).get() != CValue(spr::swamp_boss_body)) ShowBody(self, spr::swamp_boss_body, true);
}

// One pixel towards the target height, down first.
void Towards(ZMObjectBase* self, const CValue& target) {
    if (Builtin(self, b_y).get() < target) Builtin(self, b_y) += 1;
    if (Builtin(self, b_y).get() > target) Builtin(self, b_y) -= 1;
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_move_swampboss, self, other, argc, args);
    frame.line(1);
    if (Var(self, v_phase).get() == CValue(0))
        NormalLook(frame, self);
    else
        AlternativeLook(frame, self);
    frame.line(33);
    const bool running = Global(gv_stop).get() == CValue(0);
    if (running && Var(self, v_yini).get() > CValue(1)) {
        const bool high = Global(gv_playery).get() <= Var(self, v_yyy).get() + CValue(16) &&
                          !frame.call(fn_scrInstanceExists, obj::o_swampboss_hand).truth();
        const CValue yyy = Var(self, v_yyy).get();
        Towards(self, high ? yyy - CValue(kRaise) : yyy);
    }
    frame.line(40);
    if (frame.call(fn_scrInstanceExists, obj::o_anker_top).truth()) {
        // Without a bottom anchor the rest line stays as it is.
        const CValue bottom = frame.call(fn_instance_find, obj::o_anker_bottom, 0);
        ZMObjectBase* const boss = self;  // the with below rewrites self
        for (ZMObjectBase* anchor : frame.with(bottom)) Var(boss, v_yyy) = Builtin(anchor, b_y).get();
    }
    frame.line(43);
    const CValue yini = Var(self, v_yini).get();
    if (yini == CValue(2)) {
        frame.call(fn_scr_enemy_step);
        frame.call(fn_scr_enemy_draw);
    } else if (yini == CValue(1)) {
        if (running) {
            if (Builtin(self, b_image_alpha).get() < CValue(1)) {
                Builtin(self, b_image_alpha) += 0.01;
                const CValue top = Var(self, v_yyy).get() - CValue(kRaise);
                if (Builtin(self, b_y).get() > top) Builtin(self, b_y) -= 1;
                if (Builtin(self, b_y).get() < top) Builtin(self, b_y) += 1;
            } else {
                frame.call(fn_scr_sfx, snd::snd_51);
                Var(self, v_yini) = 2;
            }
        }
    } else if (yini == CValue(0)) {
        if (Global(gv_playerx).get() > Builtin(self, b_x).get() - CValue(32)) Var(self, v_yini) = 1;
    }
    frame.line(60);
    if (!frame.call(fn_scrInstanceExists, obj::o_fx_blitz).truth())
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), -frame.call(fn_irandom, 16), kFarBackDepth,
                   obj::o_fx_blitz);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_move_swampboss, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_move_swampboss) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_move_swampboss", &Script);
GameGlobalScript g_file("scr_enemy_move_swampboss", 10, &FileInit);

}  // namespace
