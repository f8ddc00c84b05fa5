// scr_deko_step(): a decoration's frame: follows the view when it moves with
// it, swaps in the big cabin sprites, freezes during a stop, loses a hit
// point per frame of contact with a hitting object and breaks (coins and an
// explosion; a cabin stays as wreckage and releases its dormant enemies,
// anything else goes with its light) at 0 hit points, at its unlock flag or
// when the player walks up with autospawn set.
#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/fx/folder_names.h"

namespace {

constexpr double kViewShare = 0.2;
constexpr double kReach = 32;
constexpr double kReachAhead = 64;
constexpr double kCoinThresholds[] = {96, 92, 88, 80};

// A cabin's payout on top of the break: up to two more coins.
void CabinCoins(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue r2 = frame.call(fn_irandom, 100);
    for (double threshold : {90.0, 80.0}) {
        if (!(r2 > CValue(threshold))) continue;
        frame.call(fn_scr_create, Builtin(self, b_x).get() + frame.call(fn_irandom_range, -8, 8),
                   Builtin(self, b_y).get() - CValue(16), obj::o_item_coin);
    }
}

void Break(ScriptFrame& frame, ZMObjectBase* self) {
    if (!(Var(self, v_explode).get() > CValue(0))) return;
    frame.line(10);
    const CValue r = frame.call(fn_irandom, 100);
    for (double threshold : kCoinThresholds)
        if (r > CValue(threshold))
            frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get() - CValue(24), 50,
                       obj::o_item_coin);
    frame.line(11);
    frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get() + CValue(8), -400,
               obj::o_fx_explosion_mini);
    frame.line(12);
    const CValue object = Builtin(self, b_object_index).get();
    const bool bigCabin = object == CValue(obj::o_deko_cabinbig);
    if (object == CValue(obj::o_deko_cabin) || bigCabin) {
        const CValue sprite = Builtin(self, b_sprite_index).get();
        if (sprite != CValue(spr::cabin_small) && sprite != CValue(spr::cabin_big)) {
            // A cabin placed with another sprite breaks once all the same.
            Var(self, v_explode) = 0;
            return;
        }
        frame.line(13);
        frame.call(fn_scr_deko_spawn);
        CabinCoins(frame, self);
        Var(self, v_explode) = 0;
        Var(self, v_sprite) = bigCabin ? spr::cabin_broken_big : spr::cabin_broken_small;
        Builtin(self, b_sprite_index) = -1;
        Builtin(self, b_mask_index) = spr::no_collision_mask;
        return;
    }
    frame.line(14);
    frame.call(fn_scr_light_destroy, Var(self, v_mylight).get());
    frame.call(fn_instance_destroy);
}

RValue ScrDekoStep(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Script_scr_deko_step, self, other, argc, args);
    frame.line(1);
    const CValue viewX = Global(gv_view_x).get();
    const CValue stop = Global(gv_stop).get();
    const CValue playerx = Global(gv_playerx).get();
    const CValue playery = Global(gv_playery).get();
    const CValue stageId = Global(gv_stage_id).get();
    const CValue unlocks = Global(gv_stage_unlock).get();
    if (Var(self, v_move).get() == CValue(1)) Builtin(self, b_x) = Var(self, v_xx).get() - viewX * CValue(kViewShare);
    frame.line(2);
    if (Var(self, v_big).get() == CValue(1)) {
        if (Builtin(self, b_sprite_index).get() == CValue(spr::cabin_small)) Builtin(self, b_sprite_index) = spr::cabin_big;
        if (Builtin(self, b_sprite_index).get() == CValue(spr::cabin_broken_small)) Builtin(self, b_sprite_index) = spr::cabin_broken_big;
    }
    frame.line(3);
    Builtin(self, b_image_speed) = stop > CValue(0) ? 0 : 1;
    frame.line(4);
    bool request = false;
    if (Var(self, v_autospawn).get() > CValue(0) &&
        frame.call(fn_distance_to_point, playerx + CValue(kReachAhead), playery) < CValue(kReach))
        request = true;
    frame.line(5);
    const CValue unlockid = Var(self, v_unlockid).get();
    if (unlockid != CValue(0) && CValue(unlocks[stageId.toInt()])[unlockid.toInt()] == CValue(1)) request = true;
    frame.line(6);
    if (!(Var(self, v_candestroy).get() > CValue(0))) return frame.ret();
    frame.line(7);
    if (Var(self, v_hp).get() > CValue(0) && !request) {
        if (frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::player_attack_parent).truth()) {
            Var(self, v_hp) -= 1;
            Var(self, v_hit) = 1;
        }
        return frame.ret();
    }
    frame.line(9);
    Break(frame, self);
    return frame.ret();
}

RValue FileInit(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_GlobalScript_scr_deko_step, self, other, argc, args);
    frame.line(1);
    Global(gv_scr_deko_step) = Method_New(&ScrDekoStep);
    return frame.ret();
}

GameScript g_script("scr_deko_step", &ScrDekoStep);
GameGlobalScript g_file("scr_deko_step", 10, &FileInit);

}  // namespace
