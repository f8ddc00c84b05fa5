// objKodama: the hidden kodama collectible. A touch saves it (idle once
// more, then the vanishing animation, karma +1, flag 1); five steps of damage
// destroy it (effects, karma -1, flag 2). Either way the tally of kodama
// found pops up. A kodama whose flag is set removes itself; one overlapping
// solid blocks, or clear of them for less than 10 steps, can be neither
// touched nor hurt. In Icebreaker kodamas fall until they rest on ground.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_stage_flags.h"

namespace {

// Runs the kodama as a small state machine over iTouch, hp, isBlocked and the sprite. Step handles
// the block countdown, the fall, the touch and shot tests and finally the stage flag. A touch sets
// iTouch and leaves the rest to AnimationEnd, which switches to the vanishing sprite and, one
// animation later, records the save. Destruction by shots is completed inside Step. Both endings
// run Record, Tally and the destroy call, with lid as the key into the drop table.
constexpr int32_t kBlockedSteps = 10;
constexpr int32_t kEffectDepth = 200;
// Both outcomes are above 0, which is what the check at the end of Step tests, so either one
// removes the kodama when it is met again.
constexpr int32_t kSaved = 1, kDestroyed = 2;
// GameMaker colours hold blue in the high byte: 0xFFFF00 is blue 255, green 255, red 0.
constexpr double kAqua = 16776960;

// Records the outcome in the stage's drop table (lid 0: never recorded).
void Record(ZMObjectBase* self, int32_t outcome) {
    const CValue lid = Var(self, v_lid).get();
    if (lid != CValue(0)) NpcSetStageFlag(v_stage_drop, v_stage_id, lid, outcome);
}

void Tally(ScriptFrame& frame) {
    CValue text = frame.call(fn_string, frame.call(fn_scrGetKodama, 0));
    text += CValue(" / ");
    text += frame.call(fn_string, frame.call(fn_scrGetKodama, 1));
    frame.call(fn_scr_popup, text, kAqua);
}

// dy shifts the tested position and leaves the instance where it is; 1 asks what lies one pixel
// below.
bool Meeting(ScriptFrame& frame, ZMObjectBase* self, double dy, int32_t object) {
    return frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get() + dy, object).truth();
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objKodama_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 1;
    Var(self, v_lid) = 0;
    Var(self, v_iTouch) = 0;
    // Four damaging steps take this from 4 to 0, and the fifth finds 0 and destroys.
    Var(self, v_hp) = 4;
    Var(self, v_isBlocked) = 0;
    Var(self, v_hit) = 0;
    Var(self, v_spawn) = 0;
    frame.line(2);
    frame.call(fn_scrScanInit);
}

void Step(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objKodama_Step_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.line(2);
    // A non-zero stop freezes the animation, and with it a save in progress, since that advances
    // on animation ends.
    Builtin(self, b_image_speed) = Global(gv_stop).get() == CValue(0) ? 1 : 0;
    frame.line(3);
    // After the last overlap the count falls from 10 to 0 in ten clear steps; the test below
    // already passes on the tenth.
    if (Meeting(frame, self, 0, obj::solid_ground)) Var(self, v_isBlocked) = kBlockedSteps;
    else if (Var(self, v_isBlocked).get() > CValue(0)) Var(self, v_isBlocked) -= 1;
    frame.line(4);
    if (Builtin(self, b_room).get() == CValue(rm::rm_stage_ionIcebreaker) && !Meeting(frame, self, 1, obj::solid_ground)) {
        if (Builtin(self, b_y).get() < Builtin(self, b_room_height).get()) {
            Builtin(self, b_y) = Builtin(self, b_y).get() + 1;
        } else {
            // Reached when it has fallen to the room's bottom edge: it goes without a record or
            // karma change.
            frame.call(fn_instance_destroy);
            return;
        }
    }
    frame.line(5);
    // Once iTouch is set, this whole block is skipped, so shots can't destroy a kodama that is
    // being saved.
    if (Var(self, v_iTouch).get() == CValue(0) && Var(self, v_isBlocked).get() == CValue(0)) {
        if (Meeting(frame, self, 0, obj::o_player) && Global(gv_player_dash).get() == CValue(0)) {
            frame.call(fn_scr_sfx, snd::snd_139);
            Var(self, v_iTouch) = 1;
            Builtin(self, b_image_index) = 0;
        }
        if (Meeting(frame, self, 0, obj::player_shot_parent)) {
            if (Var(self, v_hp).get() > CValue(0)) {
                Var(self, v_hit) = 1;
                Var(self, v_hp) -= 1;
            } else {
                frame.call(fn_scr_sfx, snd::snd_137);
                frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kEffectDepth,
                           obj::o_fx_explosion_mini);
                frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kEffectDepth,
                           obj::o_attack_circle);
                frame.call(fn_scrKarma, -1);
                Record(self, kDestroyed);
                Tally(frame);
                frame.call(fn_instance_destroy);
                return;
            }
        }
    }
    frame.line(6);
    const CValue lid = Var(self, v_lid).get();
    // Create leaves lid at 0, so the flag is looked up here, where an id assigned after creation
    // is seen.
    if (lid != CValue(0) && NpcStageFlag(v_stage_drop, v_stage_id, lid) > CValue(0)) frame.call(fn_instance_destroy);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objKodama_Other_7, self, other);
    frame.line(1);
    // Tested before the switch to the vanishing sprite below; the other way round, the save would
    // complete in the same event, without the animation.
    if (Builtin(self, b_sprite_index).get() == CValue(spr::kodama_vanishing)) {
        frame.call(fn_scr_sfx, snd::snd_138);
        frame.call(fn_scrKarma, 1);
        Record(self, kSaved);
        Tally(frame);
        frame.call(fn_instance_destroy);
    }
    frame.line(2);
    if (Var(self, v_iTouch).get() > CValue(0)) {
        frame.call(fn_scr_sfx, snd::snd_137);
        if (Builtin(self, b_sprite_index).get() == CValue(spr::kodama_idle)) {
            frame.call(fn_scr_sfx, snd::snd_138);
            Builtin(self, b_sprite_index) = spr::kodama_vanishing;
            Builtin(self, b_image_index) = 0;
        }
    }
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objKodama_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

GameEvent g_create("objKodama", EVENT_CREATE, 0, &Create);
GameEvent g_step("objKodama", EVENT_STEP, 0, &Step);
GameEvent g_animationEnd("objKodama", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);
GameEvent g_draw("objKodama", EVENT_DRAW, 0, &Draw);

}  // namespace
