// scr_enemy_postdraw: what lies in front of an enemy's sprite: the front
// layers of the rotating boss, and the ark boss's bubble, charge counter,
// thrusters, armour and body.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/enemies/folder_names.h"

namespace {

void RotabossLayers(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    frame.line(2);
    // The counter is floored to pick the frame; at 0.2 per draw the picture changes every fifth
    // draw.
    frame.call(fn_draw_sprite, spr::rotaboss, frame.call(fn_floor, Var(self, v_imax).get()), x, y);
    // While gv_stop is set, v_imax and v_imaz stand still but the layers are still drawn.
    if (Global(gv_stop).get() == CValue(0)) {
        Var(self, v_imax) += 0.2;
        // Above phase 2 v_imaz climbs by 0.1 to about 7, in some 70 draws; in lower phases it
        // falls twice as fast. The last step down may end slightly below 0, which the test below
        // treats like 0.
        if (Var(self, v_phase).get() > CValue(2)) {
            if (Var(self, v_imaz).get() < CValue(7)) Var(self, v_imaz) += 0.1;
        } else if (Var(self, v_imaz).get() > CValue(0)) {
            Var(self, v_imaz) -= 0.2;
        }
    }
    frame.line(8);
    if (Var(self, v_imaz).get() > CValue(0)) {
        frame.call(fn_draw_sprite, spr::spr_765, frame.call(fn_round, Var(self, v_imaz).get()), x, y);
    } else {
        // scr_enemy_predraw advances the same v_imay for its back layer, so a change of pace here
        // also changes that layer.
        Var(self, v_imay) += 0.05;
        frame.call(fn_draw_sprite, spr::rotaboss_overlay, frame.call(fn_floor, Var(self, v_imay).get()), x, y);
    }
}

void ArkBoss(ScriptFrame& frame, ZMObjectBase* self, const CValue& x, const CValue& y) {
    frame.line(20);
    // Drawn before v_bubble is updated further down, so a change shows from the next call on.
    // Subimage -1 stands for the instance's current image_index.
    if (Var(self, v_bubble).get() > CValue(0)) frame.call(fn_draw_sprite, spr::spr_718, -1, x, y);
    frame.line(21);
    if (Global(gv_stop).get() == CValue(0)) {
        // While the boss is not firing, v_sui climbs by 0.2 per draw. Between 6 and 10, about 20
        // draws, v_firecd is put back to 1 each time; scr_enemy_shoot only counts down and returns
        // while it is above 0, so the shot is put off. During fire the counter loops from above 9
        // back to 6.
        if (Var(self, v_firing).get() == CValue(0)) {
            Var(self, v_sui) += 0.2;
            const CValue sui = Var(self, v_sui).get();
            if (sui > CValue(6) && sui < CValue(10)) Var(self, v_firecd) = 1;
        } else if (Var(self, v_sui).get() > CValue(9)) {
            Var(self, v_sui) = 6;
        }
    }
    frame.line(25);
    int32_t body = spr::spr_735;
    // An existing weapon instance takes precedence over low hit points and switches the bubble
    // off. Without one, the bubble comes on below a fifth of v_hpmax, for example below 100 of
    // 500, and this function clears it again only when a weapon exists.
    if (frame.call(fn_instance_exists, obj::o_arkboss_weapon).truth()) {
        body = spr::spr_1286;
        Var(self, v_bubble) = 0;
    } else if (Var(self, v_hp).get() < Var(self, v_hpmax).get() * CValue(0.2)) {
        Var(self, v_bubble) = 1;
    }
    frame.line(29);
    const CValue hs = Builtin(self, b_hspeed).get();
    const CValue vs = Builtin(self, b_vspeed).get();
    frame.call(fn_draw_sprite, spr::ark_boss_motion_overlay, 0, x, y);
    // Negative vspeed is upwards, so a climb draws both frames 1 and 2, while moving sideways adds
    // just one of them.
    if (hs < CValue(0) || vs < CValue(0)) frame.call(fn_draw_sprite, spr::ark_boss_motion_overlay, 2, x, y);
    if (hs > CValue(0) || vs < CValue(0)) frame.call(fn_draw_sprite, spr::ark_boss_motion_overlay, 1, x, y);
    frame.line(32);
    // This layer is dropped once half of v_hpmax or less is left. The body comes last and so
    // covers what was drawn before it.
    if (Var(self, v_hp).get() > Var(self, v_hpmax).get() * CValue(0.5)) frame.call(fn_draw_sprite, spr::spr_971, 0, x, y);
    frame.call(fn_draw_sprite, body, -1, x, y);
}

RValue Script(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_enemy_postdraw, self, other, argc, args);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    if (Var(self, v_kitype).get() == CValue(12)) RotabossLayers(frame, self, x, y);
    if (Builtin(self, b_object_index).get() == CValue(obj::o_enemy_arkboss)) ArkBoss(frame, self, x, y);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_enemy_postdraw, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_enemy_postdraw) = Method_New(&Script);
    return frame.ret();
}

GameScript g_script("scr_enemy_postdraw", &Script);
GameGlobalScript g_file("scr_enemy_postdraw", 10, &FileInit);

}  // namespace
