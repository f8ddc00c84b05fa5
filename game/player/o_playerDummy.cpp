// o_playerDummy: the level editor's test player: the player's set-up, step and drawing
// scripts with the editor, without the player object's own extras. Begin Step publishes its
// position, End Step runs or holds it (with a lighter jump and gravity under the jetpack),
// alarm 1 selects the nearest item, Draw draws it and runs the editor.
#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/player/folder_names.h"
#include "game/player/player_common.h"

namespace {

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_playerDummy_Create_0, self, other);
    frame.line(1);
    frame.call(fn_scr_player_init);
    frame.call(fn_scr_editor_init);
    // The shared step scripts read these three, which only the player's own Create makes.
    frame.line(4);
    Var(self, v_planetId) = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
    Var(self, v_haveSpaceSuit) = frame.call(fn_scrInvArtifactsGet, 6);
    Var(self, v_iSink) = 0;
}

void Destroy(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_playerDummy_Destroy_0, self, other);
    frame.line(1);
    player_common::DestroyLights(frame, self);
}

// Alarm 1: the nearest item becomes the selected one.
void Alarm1(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_playerDummy_Alarm_1, self, other);
    frame.line(1);
    player_common::SelectNearestItem(frame, self);
    frame.line(3);
    Builtin(self, b_alarm, 1) = Builtin(self, b_room_speed).get() * CValue(0.5);
}

void Alarm2(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_playerDummy_Alarm_2, self, other);
    frame.line(1);
    Builtin(self, b_alarm, 2) = Builtin(self, b_room_speed).get() * CValue(2);
}

void Alarm5(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_playerDummy_Alarm_5, self, other);
    frame.line(1);
    Builtin(self, b_alarm, 5) = Builtin(self, b_room_speed).get() * CValue(5);
}

void BeginStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_playerDummy_Step_1, self, other);
    frame.line(1);
    Global(gv_playerx) = frame.call(fn_round, Builtin(self, b_x).get());
    Global(gv_playery) = frame.call(fn_round, Builtin(self, b_y).get());
}

void EndStep(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_playerDummy_Step_2, self, other);
    frame.line(1);
    const bool frozen = player_common::Frozen();
    frame.line(2);
    if (Global(gv_pause).get() != CValue(1) && !frozen) {
        frame.line(3);
        frame.call(fn_scr_player_step);
        frame.line(4);
        if (!player_common::Resume(self)) {
            frame.line(11);
            if (Global(gv_jetpack).get() == CValue(1) && Global(gv_jetpack_time).get() > CValue(0)) {
                Var(self, v_jump_height) = Var(self, v_jump_height_default).get() * CValue(0.8);
                Builtin(self, b_gravity) = 0.1;
            } else {
                Var(self, v_jump_height) = Var(self, v_jump_height_default).get();
            }
            frame.line(17);
            player_common::Record(self);
        }
    } else {
        frame.line(24);
        player_common::Hold(self);
    }
}

// Global left press: in the debug modes the test player jumps to the mouse.
void GlobalLeftPress(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_playerDummy_Mouse_53, self, other);
    frame.line(1);
    player_common::MouseJump(self);
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_playerDummy_Draw_0, self, other);
    frame.line(1);
    if (Global(gv_pause).get() == CValue(0)) {
        frame.call(fn_scr_player_draw);
        frame.call(fn_scr_editor);
    } else {
        frame.line(5);
        player_common::HideSpot(frame, self);
    }
}

GameEvent g_create("o_playerDummy", EVENT_CREATE, 0, &Create);
GameEvent g_destroy("o_playerDummy", EVENT_DESTROY, 0, &Destroy);
GameEvent g_alarm1("o_playerDummy", EVENT_ALARM, 1, &Alarm1);
GameEvent g_alarm2("o_playerDummy", EVENT_ALARM, 2, &Alarm2);
GameEvent g_alarm5("o_playerDummy", EVENT_ALARM, 5, &Alarm5);
GameEvent g_begin_step("o_playerDummy", EVENT_STEP, EVENT_STEP_BEGIN, &BeginStep);
GameEvent g_end_step("o_playerDummy", EVENT_STEP, EVENT_STEP_END, &EndStep);
GameEvent g_draw("o_playerDummy", EVENT_DRAW, EVENT_DRAW_NORMAL, &Draw);
GameEvent g_mouse("o_playerDummy", EVENT_MOUSE, 53, &GlobalLeftPress);

}  // namespace
