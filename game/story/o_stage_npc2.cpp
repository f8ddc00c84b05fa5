// o_stage_npc2: the companion EX3 (object 301 is its child with no events of
// its own). In the World Gates it walks up to the player, talks by relation
// 7 (hands out and closes the power-crisis quests, sets map targets, hands
// out a blueprint, arms the teleporter reveal) and escorts the player to the
// planetary gate; in the Drone Arena it steps aside, in the Energy Hub it is
// busy. In every room it raises the relation once the story has come far
// enough. All logic runs in the Draw event, before it draws itself.
#include <cstdint>

#include "engine/code/script_api.h"
#include "engine/code/script_events.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/story/folder_names.h"
#include "game/story/npc_stage_flags.h"
#include "game/world/world_tables.h"

namespace {

// Runs the character as a state machine in v_move, with the story position held in the shared
// relation value. Each Draw checks for relation raises, updates the talk button and runs the scene
// of the current room, which asks for movement through v_hSpeedSet and v_xScale. Motion then turns
// these into real speed and sprite, so it has to come after the scene. A turn is finished by
// AnimationEnd, and alarm 0 carries out the teleporter reveal that the World Gates scene arms.
constexpr int32_t kRelation = 7;  // relation group and speaker of EX3
constexpr int32_t kHiddenCity = 94;
constexpr int32_t kTakeQuest = 0, kCompleteQuest = 1;
constexpr int32_t kBlueprintArtifact = 1;
constexpr int32_t kBlueprintDepth = 200;
constexpr int32_t kTeleporterNotice = 51;
constexpr double kButtonRange = 128, kTalkRange = 26, kApproachAcross = 104, kApproachUpDown = 64;
constexpr double kButtonAbove = 52;
constexpr double kStartRate = 0.02, kStopRate = 0.2, kSpeedSnap = 0.1;
const char* const kHmm = "Hmmm...";

// True when no dialogue line is showing. The type is tested first so that text() is read only on a
// string; a value of another type counts as a line still showing and holds back new talk.
bool NoLine() {
    const CValue dialog = Global(gv_dialog).get();
    return dialog.isString() && dialog.text()[0] == '\0';
}

CValue Relation() { return Global(gv_player_relations)[kRelation]; }
void SetRelation(const CValue& value) { Global(gv_player_relations)[kRelation] = value; }

void MapTarget(int32_t stage, double x, double y) {
    Global(gv_mapTargetId) = stage;
    Global(gv_mapTargetX) = x;
    Global(gv_mapTargetY) = y;
}

// distance_to_point measures from the instance's bounding box, not its origin, so the result is 0
// while the player's point lies inside the box.
CValue PlayerDistance(ScriptFrame& frame) {
    return frame.call(fn_distance_to_point, Global(gv_playerx).get(), Global(gv_playery).get());
}

// Tests a rectangle instead of a circle: each call swaps in one of the character's own
// coordinates, so only the other axis counts. A player 100 px across and 60 px down passes,
// although the straight distance is about 117 px.
bool Approached(ScriptFrame& frame, ZMObjectBase* self) {
    return frame.call(fn_distance_to_point, Global(gv_playerx).get(), Builtin(self, b_y).get()) <
               CValue(kApproachAcross) &&
           frame.call(fn_distance_to_point, Builtin(self, b_x).get(), Global(gv_playery).get()) <
               CValue(kApproachUpDown);
}

void Create(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_npc2_Create_0, self, other);
    frame.line(1);
    Builtin(self, b_image_speed) = 0.1;
    frame.line(2);
    // The home position: World Gates state 4 and the way back in the arena both walk towards this
    // x.
    Var(self, v_xx) = Builtin(self, b_x).get();
    Var(self, v_move) = 0;
    Var(self, v_showBut) = 0;
    // The slot in the stage's drop flags that belongs to the blueprint.
    Var(self, v_lid) = 5;
    Var(self, v_unlockid) = 0;
    Var(self, v_showTeleport) = 0;
    Var(self, v_xScale) = 1;
    // v_xScaleSet is the facing already applied and v_xScale the wanted one; starting them equal
    // keeps Motion from playing a turn at once.
    Var(self, v_xScaleSet) = Var(self, v_xScale).get();
    Var(self, v_hSpeedSet) = 0;
    Var(self, v_planetId) = frame.call(fn_scrStageGetPlanet, Global(gv_stage_id).get());
    frame.line(12);
    frame.call(fn_scrScanInit);
}

// The relation raises of every room: more than two power cores, or the hidden
// city of quest 9 reached.
void RaiseRelation(ScriptFrame& frame) {
    frame.line(4);
    // The higher raise is tested first, so three cores take relation 4 straight to 10 and the test
    // for 9 below then fails. Neither test can lower the value.
    if (Relation() < CValue(10) && frame.call(fn_scrGetPowerCores) > CValue(2)) {
        SetRelation(10);
        frame.call(fn_scr_debug_message, "EX3 RELATION RAISED TO 10");
    }
    frame.line(8);
    if (Relation() < CValue(9) && Global(gv_stage_visited)[kHiddenCity] > CValue(0) &&
        TableCell(v_stage_unlock, kHiddenCity, 1) > CValue(0)) {
        SetRelation(9);
        frame.call(fn_scr_debug_message, "EX3 RELATION RAISED TO 9");
    }
}

// The talk button follows this character while it offers to talk.
void DriveButton(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(13);
    // Out of range the button is left alone and keeps whatever it was last given.
    if (PlayerDistance(frame) < CValue(kButtonRange) &&
        frame.call(fn_scrInstanceExists, obj::o_stage_showbutton).truth()) {
        const CValue showBut = Var(self, v_showBut).get();
        const CValue x = Builtin(self, b_x).get();
        const CValue y = Builtin(self, b_y).get() - CValue(kButtonAbove);
        for (ZMObjectBase* button : frame.with(obj::o_stage_showbutton)) {
            if (showBut > CValue(0)) {
                Builtin(button, b_x) = x;
                Builtin(button, b_y) = y;
            }
            Var(button, v_showTalk) = 1;
            // Copied even when it is 0, so a button that was offered earlier loses its old 1; only
            // the position is left as it was.
            Var(button, v_showBut) = showBut;
        }
    }
}

// The blueprint of relation 8: one artifact pick-up above the character while
// its drop slot is clear and no artifact lies in the room.
void HandOutBlueprint(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue lid = Var(self, v_lid).get();
    // Talk comes here on every conversation at relation 8, so both tests are needed to keep
    // repeated talks from creating a second pick-up.
    if (NpcStageFlag(v_stage_drop, v_stage_id, lid) != CValue(0) ||
        frame.call(fn_instance_exists, obj::objItemArtifact).truth())
        return;
    const CValue blueprint = frame.call(fn_scr_create_depth, Builtin(self, b_x).get(),
                                        Builtin(self, b_y).get() - CValue(32), kBlueprintDepth, obj::objItemArtifact);
    if (!frame.call(fn_instance_exists, blueprint).truth()) return;
    for (ZMObjectBase* artifact : frame.with(blueprint)) {
        Var(artifact, v_artifactId) = kBlueprintArtifact;
        Var(artifact, v_lid) = lid;
    }
}

void ArmTeleporterReveal(ZMObjectBase* self) {
    Var(self, v_showTeleport) = 1;
    // room_speed is the number of steps in a second, so the first attempt comes about one second
    // later.
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

// The conversation of state 2, chosen by the relation value.
void Talk(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(40);
    // Stays in place for relation 6 and for values without a branch, so the dialogue call at the
    // end has a line in every case.
    CValue line = kHmm;
    const CValue relation = Relation();
    // Records the id as the current conversation before fetching its text. Branches that call
    // scr_text directly show a line without changing global.conversation.
    auto node = [&](int32_t id) {
        Global(gv_conversation) = id;
        line = frame.call(fn_scr_text, Global(gv_conversation).get());
    };
    if (relation == CValue(10)) {
        line = frame.call(fn_scr_text, 471);
    } else if (relation == CValue(9)) {
        line = frame.call(fn_scr_text, 437);
        for (int32_t quest : {12, 11, 10}) frame.call(fn_scrQuestSet, kTakeQuest, quest);
    } else if (relation == CValue(8)) {
        node(388);
        MapTarget(84, 740, 132);
        HandOutBlueprint(frame, self);
        Var(self, v_showBut) = 1;
        frame.call(fn_scrQuestSet, kCompleteQuest, 8);
        frame.call(fn_scrQuestSet, kTakeQuest, 9);
        // Relation 9 needs both the drop flag and the artifact in the inventory. HandOutBlueprint
        // creates the pick-up only while the flag is 0, so the raise normally falls to a later
        // talk than the one that creates it.
        if (NpcStageFlag(v_stage_drop, v_stage_id, Var(self, v_lid).get()) > CValue(0) &&
            frame.call(fn_scrInvArtifactsGet, kBlueprintArtifact) > CValue(0))
            SetRelation(9);
    } else if (relation == CValue(7)) {
        line = frame.call(fn_scr_text, 311);
        MapTarget(66, 440, 172);
        // Without this and the alarm set below, Alarm0 would not carry out the reveal; the
        // relation itself stays at 7.
        Var(self, v_showTeleport) = 1;
        frame.call(fn_scrQuestSet, kCompleteQuest, 7);
        frame.call(fn_scrQuestSet, kTakeQuest, 8);
        frame.call(fn_scr_debug_message, "EX3 QUEST 8 TAKEN");
        Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
    } else if (relation == CValue(6)) {
        frame.call(fn_scrQuestSet, kCompleteQuest, 6);
        // Back to the waiting state, where the check for the player's key can raise the relation
        // to 7.
        Var(self, v_move) = 4;
    } else if (relation == CValue(5)) {
        node(279);
        // Starts the escort; the state 3 block further down in SceneWorldGates already runs in
        // this same step.
        Var(self, v_move) = 3;
    } else if (relation == CValue(4) || relation == CValue(3)) {
        node(268);
    } else if (relation == CValue(2)) {
        node(265);
    } else if (relation == CValue(1)) {
        node(264);
    } else if (relation == CValue(0)) {
        node(263);
    }
    frame.line(80);
    frame.call(fn_scr_dialog, line, kRelation);
}

// An unlock id of 0, which Create sets, means that no gate is assigned, and the stage flags are
// then not read.
bool GateOpen(ZMObjectBase* self) {
    const CValue unlockid = Var(self, v_unlockid).get();
    return unlockid != CValue(0) && NpcStageFlag(v_stage_unlock, v_stage_id, unlockid) > CValue(0);
}

// World Gates: meet the player, talk, escort to the gate, return and wait for news.
void SceneWorldGates(ScriptFrame& frame, ZMObjectBase* self, bool gate) {
    const CValue x = Builtin(self, b_x).get();
    const CValue playerx = Global(gv_playerx).get();
    frame.line(20);
    if (Var(self, v_move).get() == CValue(0) && Approached(frame, self)) Var(self, v_move) = 1;
    frame.line(23);
    if (Var(self, v_move).get() == CValue(1)) {
        // Walks left until it is 18 px to the right of the player, but not past 460. From x 600
        // with the player at 500 it brakes at 518; with the player at 400 it brakes at 460.
        if (x > CValue(460) && x > playerx + CValue(18)) {
            Var(self, v_hSpeedSet) = -1;
            Var(self, v_xScale) = -1;
        } else {
            Var(self, v_hSpeedSet) = 0;
            Var(self, v_move) = 2;
        }
    }
    frame.line(32);
    if (Var(self, v_move).get() == CValue(2)) {
        Var(self, v_showBut) = 1;
        // Enters the escort without a talk once flag 3 is set while flag 2 is still clear, but
        // only at relation 5.
        if (NpcStageFlag(v_stage_unlock, v_stage_id, 3) > CValue(0) &&
            NpcStageFlag(v_stage_unlock, v_stage_id, 2) == CValue(0) && Relation() == CValue(5))
            Var(self, v_move) = 3;
        // The 16 px on either side form a dead zone that prevents constant turning when the player
        // stands close. At x 500 a player at 517 turns it right, one at 483 turns it left, and
        // anything from 484 to 516 keeps the facing.
        if (playerx > x + CValue(16) && Var(self, v_xScale).get() != CValue(1)) Var(self, v_xScale) = 1;
        if (playerx < x - CValue(16) && Var(self, v_xScale).get() != CValue(-1)) Var(self, v_xScale) = -1;
        // The empty-dialogue test keeps another press from starting the talk again, with its quest
        // calls, while a line is showing.
        if (NoLine() && Global(gv_move_sprint_press).get() > CValue(0) && PlayerDistance(frame) < CValue(kTalkRange))
            Talk(frame, self);
    }
    frame.line(90);
    if (Var(self, v_move).get() == CValue(3)) {
        if (Relation() < CValue(5)) Var(self, v_move) = 2;
        Var(self, v_showBut) = 0;
        if (!gate) {
            const CValue pressed = Global(gv_stage_buttons)[1] + Global(gv_stage_buttons)[2] + Global(gv_stage_buttons)[3];
            // The sum must be exactly 2: buttons 1, 1 and 0 let it walk on towards 350, while 1, 0
            // and 0 or all three pressed make it stand.
            if (x > CValue(350) && pressed == CValue(2) && Relation() == CValue(5)) {
                Var(self, v_hSpeedSet) = -1;
                Var(self, v_xScale) = -1;
            } else {
                Var(self, v_hSpeedSet) = 0;
            }
        } else {
            Var(self, v_move) = 4;
        }
    }
    frame.line(105);
    if (Var(self, v_move).get() == CValue(4)) {
        Var(self, v_showBut) = 0;
        // Walks home only between lines; an open dialogue makes it brake and the walk resumes
        // afterwards.
        if (NoLine() && x < Var(self, v_xx).get()) {
            Var(self, v_xScale) = 1;
            Var(self, v_hSpeedSet) = 1;
        } else {
            Var(self, v_hSpeedSet) = 0;
        }
        frame.line(112);
        // Raising the relation to 6 also closes this condition, so the line and quest 7 are given
        // once.
        if (Relation() < CValue(6) && NoLine() && Global(gv_loading).get() == CValue(0) &&
            PlayerDistance(frame) < CValue(kButtonRange) && gate) {
            frame.call(fn_scr_dialog, frame.call(fn_scr_text, 280), kRelation);
            SetRelation(6);
            frame.call(fn_scrQuestSet, kTakeQuest, 7);
        }
        frame.line(118);
        // Reads the relation again, so it can follow the raise above within one step if the key is
        // already held. The 40 px margin keeps the character well on screen: with a view from 100
        // to 580, x must lie strictly between 140 and 540.
        if (Relation() == CValue(6) && Global(gv_player_key).get() > CValue(0) &&
            x > Global(gv_view_x).get() + CValue(40) && x < Global(gv_view_xw).get() - CValue(40)) {
            MapTarget(66, 440, 172);
            frame.call(fn_scr_dialog, frame.call(fn_scr_text, 311), kRelation);
            frame.call(fn_scrQuestSet, kCompleteQuest, 7);
            frame.call(fn_scrQuestSet, kTakeQuest, 8);
            SetRelation(7);
            ArmTeleporterReveal(self);
            Var(self, v_move) = 2;
            frame.call(fn_scr_debug_message, "EX3 TELEPORTER REVEAL ARMED");
        }
        frame.line(131);
        // Talking is possible only in state 2, and the talk of relation 8 is what hands out quest
        // 9, so it returns there while that quest has no slot.
        if (Relation() == CValue(8) && frame.call(fn_scrGetQuestSlotFromId, 9) == CValue(-1)) Var(self, v_move) = 2;
    }
    frame.line(134);
    if (frame.call(fn_scrInstanceExists, obj::o_stage_showbutton).truth()) {
        // Done at any distance and whatever v_showBut says, unlike DriveButton, which sets x only
        // within its range and while talk is offered.
        for (ZMObjectBase* button : frame.with(obj::o_stage_showbutton)) Builtin(button, b_x) = x;
    }
}

// Drone Arena: step 24 px aside to the right and back home once the player has passed.
void SceneDroneArena(ScriptFrame& frame, ZMObjectBase* self) {
    const CValue x = Builtin(self, b_x).get();
    const CValue playerx = Global(gv_playerx).get();
    const CValue xx = Var(self, v_xx).get();
    frame.line(140);
    if (Var(self, v_move).get() == CValue(0) && Approached(frame, self)) Var(self, v_move) = 1;
    if (Var(self, v_move).get() == CValue(1)) {
        if (playerx >= x) Var(self, v_xScale) = 1;
        if (x < xx + CValue(24)) {
            Var(self, v_hSpeedSet) = 1;
        } else {
            Var(self, v_hSpeedSet) = 0;
            Var(self, v_move) = 2;
        }
    }
    if (Var(self, v_move).get() == CValue(2) && playerx < x - CValue(8)) {
        Var(self, v_xScale) = -1;
        Var(self, v_hSpeedSet) = 0;
        // State 3 is handled just below in the same step and overwrites the zero speed if there is
        // a way to go back.
        Var(self, v_move) = 3;
    }
    if (Var(self, v_move).get() == CValue(3)) {
        if (x > xx) {
            Var(self, v_hSpeedSet) = -1;
        } else {
            Var(self, v_hSpeedSet) = 0;
            Var(self, v_move) = 4;
        }
    }
}

// Energy Hub: too busy to talk.
void SceneEnergyHub(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(160);
    // Without the empty-dialogue test, move_up staying above 0 would reopen the line on each step
    // of the overlap.
    if (NoLine() && Global(gv_move_up).get() > CValue(0) &&
        frame.call(fn_place_meeting, Builtin(self, b_x).get(), Builtin(self, b_y).get(), obj::o_player).truth()) {
        const CValue line = frame.call(fn_scr_text, Global(gv_arena).get() > CValue(0) ? 242 : 241);
        frame.call(fn_scr_dialog, line, kRelation);
    }
}

// Turning, easing towards the wanted speed, and the walking animation.
void Motion(ScriptFrame& frame, ZMObjectBase* self) {
    frame.line(170);
    // Equal values mean that no turn is pending. If the wanted facing flips back during a turn,
    // this branch drops the turning sprite at once and nothing has to be applied.
    if (Var(self, v_xScale).get() == Var(self, v_xScaleSet).get()) {
        // Compares with exactly 0, so the walking sprite stays until the eased speed has fully run
        // out. It uses the speed from before this step's easing.
        Builtin(self, b_sprite_index) = Builtin(self, b_hspeed).get() == CValue(0) ? spr::ex_standing : spr::ex_walking;
    } else if (Builtin(self, b_sprite_index).get() != CValue(spr::ex_turning)) {
        Builtin(self, b_sprite_index) = spr::ex_turning;
        // Cancels the speed the scene has just asked for, so the character begins to brake on the
        // step in which a turn starts.
        Var(self, v_hSpeedSet) = 0;
    }
    frame.line(178);
    const CValue target = Var(self, v_hSpeedSet).get();
    if (Builtin(self, b_hspeed).get() != target) {
        // Stopping uses a rate ten times that of starting, 0.2 against 0.02.
        const double rate = target == CValue(0) ? kStopRate : kStartRate;
        Builtin(self, b_hspeed) = frame.call(fn_scrLerpWox, Builtin(self, b_hspeed).get(), target, rate, kSpeedSnap);
    }
    frame.line(183);
    // The walk animation follows the pace, and abs is needed because leftward speed is negative.
    // Turning must play at a speed other than 0, or its animation end would never come and the
    // facing would never be applied.
    if (Builtin(self, b_sprite_index).get() == CValue(spr::ex_walking))
        Builtin(self, b_image_speed) = frame.call(fn_abs, Builtin(self, b_hspeed).get());
    else
        Builtin(self, b_image_speed) = 1;
}

void Draw(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_npc2_Draw_0, self, other);
    frame.line(1);
    frame.call(fn_scrScanStep);
    frame.line(2);
    // Sampled before the scene runs, so flags changed during this step reach the gate logic in the
    // next one.
    const bool gate = GateOpen(self);
    RaiseRelation(frame);
    DriveButton(frame, self);
    frame.line(17);
    // Relation raises and the button above still run while the game is stopped or loading; only
    // scene and motion wait, including for the first steps of a room.
    if (Global(gv_stop).get() == CValue(0) && Global(gv_loading).get() == CValue(0) &&
        Global(gv_time_room).get() > CValue(2)) {
        const CValue room = Builtin(self, b_room).get();
        if (room == CValue(rm::rm_stage_ionBiomes)) SceneWorldGates(frame, self, gate);
        else if (room == CValue(rm::rm_stage_arena)) SceneDroneArena(frame, self);
        else if (room == CValue(rm::rm_stage_bossroom)) SceneEnergyHub(frame, self);
        Motion(frame, self);
    } else {
        // The runtime moves an instance by hspeed and advances its animation by itself, so both
        // must be cleared to hold it still. v_hSpeedSet is kept, and Motion eases back up to it
        // afterwards.
        Builtin(self, b_hspeed) = 0;
        Builtin(self, b_image_speed) = 0;
    }
    frame.line(190);
    // An object with its own Draw event is no longer drawn by default, so without this call the
    // character would be invisible.
    frame.call(fn_draw_self);
    frame.call(fn_scr_fx_hit);
}

// The teleporter reveal: once a second, until the planet's teleporter is known.
void Alarm0(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_npc2_Alarm_0, self, other);
    frame.line(1);
    const CValue planet = Var(self, v_planetId).get();
    if (Var(self, v_showTeleport).get() > CValue(0) && Global(gv_player_teleport)[planet.toInt()] == CValue(0)) {
        frame.call(fn_scr_debug_message, "EX3 TELEPORTER NOT YET KNOWN");
        // While a line is showing nothing changes, and the next alarm tries again, so the reveal
        // waits for the dialogue to end.
        if (NoLine()) {
            Global(gv_highlight) = kTeleporterNotice;
            Global(gv_player_teleport)[planet.toInt()] = 1;
            Var(self, v_showTeleport) = 0;
            frame.call(fn_scr_debug_message, "EX3 TELEPORTER REVEALED");
        }
    }
    frame.line(9);
    // An alarm fires once per setting, so it is set again on every run, whether or not the reveal
    // took place.
    Builtin(self, b_alarm, 0) = Builtin(self, b_room_speed).get();
}

// The end of the turning animation applies the new facing.
void AnimationEnd(ZMObjectBase* self, ZMObjectBase* other) {
    ScriptFrame frame(fr_tsk_Object_o_stage_npc2_Other_7, self, other);
    frame.line(1);
    // The event also fires at the end of the standing and walking loops, which must not touch the
    // facing.
    if (Builtin(self, b_sprite_index).get() == CValue(spr::ex_turning)) {
        Builtin(self, b_sprite_index) = spr::ex_standing;
        Builtin(self, b_image_xscale) = Var(self, v_xScale).get();
        // Marks the turn as done; while the two values differ, Motion would go back to the turning
        // sprite.
        Var(self, v_xScaleSet) = Var(self, v_xScale).get();
    }
}

// Constructed during static initialisation, these objects tie each handler to its object name,
// event type and event number.
GameEvent g_create("o_stage_npc2", EVENT_CREATE, 0, &Create);
GameEvent g_draw("o_stage_npc2", EVENT_DRAW, 0, &Draw);
GameEvent g_alarm("o_stage_npc2", EVENT_ALARM, 0, &Alarm0);
GameEvent g_animationEnd("o_stage_npc2", EVENT_OTHER, EVENT_OTHER_ANIMATION_END, &AnimationEnd);

}  // namespace
