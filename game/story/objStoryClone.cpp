// objStoryClone: the clone machine of the start stage. In a new game the
// steered tribble starts its cloning animation; two timed sounds play and at
// the animation's end the machine gives the loadout, flashes the screen and
// brings the player character in, then stands idle. On any other visit it
// stands idle from the start.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"

namespace {

constexpr double kOrange = 4235519;
constexpr int32_t kSecondSoundSteps = 94;
constexpr int32_t kCreatorDepth = 550;

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStoryClone_Create_0, self, other);
    frame.line(1);
    Var(self, v_mylight) = frame.call(fn_scr_light_create, spr::light, Builtin(self, b_x).get(),
                                      Builtin(self, b_y).get() - CValue(16), 1, kOrange);
    frame.line(2);
    if (Global(gv_playIntro).get() == CValue(0)) Builtin(self, b_sprite_index) = spr::clone_machine_idle;
}

void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStoryClone_Alarm_0, self, other);
    frame.line(1);
    frame.call(fn_scr_sfx, snd::snd_143);
    frame.line(2);
    Builtin(self, b_alarm, 1) = kSecondSoundSteps;
}

void Alarm1(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStoryClone_Alarm_1, self, other);
    frame.line(1);
    frame.call(fn_scr_sfx, snd::snd_28);
}

void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_objStoryClone_Other_7, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0;
    Builtin(self, b_image_index) = Builtin(self, b_image_number).get() - CValue(1);
    frame.line(3);
    if (Builtin(self, b_sprite_index).get() == CValue(spr::clone_machine_cloning)) {
        frame.line(4);
        frame.call(fn_scrVantorDemo);
        Global(gv_stage_flash) = 1;
        frame.call(fn_scr_create_depth, Builtin(self, b_x).get(), Builtin(self, b_y).get(), kCreatorDepth,
                   obj::o_player_creator);
        Builtin(self, b_sprite_index) = spr::clone_machine_idle;
    }
}

GameEvent g_create("objStoryClone", EVENT_CREATE, 0, &Create);
GameEvent g_alarm0("objStoryClone", EVENT_ALARM, 0, &Alarm0);
GameEvent g_alarm1("objStoryClone", EVENT_ALARM, 1, &Alarm1);
GameEvent g_animationEnd("objStoryClone", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
