// rm_stage_ionStart: the Clone Labs, where a new game begins. The room code
// darkens the room; the instance codes give the exits their rooms, keep the
// arrivals by the room the player comes from, keep the tutorial zones until
// the neighbouring stages are visited, make the terminal the quest target
// during the intro, and set the links, pick-ups, tribbles, the corner-point
// enemy, the lights and the tinted glow.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_filters.h"
#include "game/levels/terra/folder_names.h"

namespace {

// Sets up one room through callbacks: a static object registers the room code and the numbered
// instance codes, and each callback then opens a script frame, writes variables on the instance it
// is called for or on globals, and returns the frame's result. Several codes decide whether their
// instance stays, by the room the player came from, the visited stages, the intro, hard mode or a
// quest slot, and destroy it otherwise. Two codes are registered to run ahead of the create event.
// The callbacks share no state of their own; what links them is the room's global values and the
// link numbers that several instances hold in common.
constexpr char kRoom[] = "rm_stage_ionStart";
using Units = RoomUnits<kRoom>;
// The stage numbers of Ion Drain and Thermal Gate.
constexpr int32_t kIonDrain = 67;
constexpr int32_t kThermalGate = 68;

// A control point of the corner-point enemy: an array of x and y.
CValue Point(const CValue& x, const CValue& y) {
    // Indexing the fresh value turns it into an array, so each call hands back a separate pair
    // with x at 0 and y at 1.
    CValue point;
    point[0] = x;
    point[1] = y;
    return point;
}

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionStart_Create, self, other, argc, args);
    frame.line(1);
    // Only the darkness is set here. Rain, snow and thunder are not written, so this code leaves
    // them as it finds them; Northbridge's room code, for one, sets rain to 64.
    Global(gv_darkness) = 0.3;
    return frame.ret();
}

// Codes 7, 60 and 61: a tutorial zone kept until Ion Drain or Thermal Gate
// has been visited, never right after coming from Ion Drain, never in hard mode.
bool TutorialOver(int32_t firstStage, int32_t secondStage) {
    // True means the zone has to go, and one true condition is enough. Visits are looked up by
    // stage number, while the arrival check takes a room, so the two kinds of value must not be
    // swapped.
    return StageCode_Visited(firstStage) || StageCode_Visited(secondStage) ||
           StageCode_CameFrom(rm::rm_stage_ionFall) || StageCode_HardMode();
}

UNIT(2) {
    FRAME(2);
    frame.line(1);
    Var(self, v_iType) = 1;
    return frame.ret();
}

UNIT(3) {
    FRAME(3);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionFall;
    return frame.ret();
}

UNIT(4) {
    FRAME(4);
    frame.line(1);
    // Codes 4, 5, 11 and 12 form one set of arrivals. During the intro all four go. Otherwise,
    // coming from ionShortcut leaves only 11, from ionJump only 12, from ionFall only 4, and from
    // anywhere else both 4 and 5.
    if (StageCode_CameFrom(rm::rm_stage_ionShortcut))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionJump))
        frame.call(fn_instance_destroy);
    else if (StageCode_IntroPlaying())
        frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(5) {
    FRAME(5);
    frame.line(1);
    // Differs from code 4 only in the extra ionFall test, so this instance goes on that arrival
    // while code 4's stays.
    if (StageCode_CameFrom(rm::rm_stage_ionShortcut))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionJump))
        frame.call(fn_instance_destroy);
    else if (StageCode_CameFrom(rm::rm_stage_ionFall))
        frame.call(fn_instance_destroy);
    else if (StageCode_IntroPlaying())
        frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(7) {
    FRAME(7);
    frame.line(1);
    Var(self, v_trigid) = 261;
    Var(self, v_unlockid) = 9;
    frame.line(3);
    // The zone's variables are written first and the instance is dropped last. Codes 60 and 61
    // pass the two stages in the other order, which changes only which one is asked first.
    if (TutorialOver(kIonDrain, kThermalGate)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(8) {
    FRAME(8);
    frame.line(1);
    frame.call(fn_scr_hardmode_kill, 1);
    return frame.ret();
}

UNIT(9) {
    FRAME(9);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionShortcut;
    return frame.ret();
}

UNIT(10) {
    FRAME(10);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_ionJump;
    return frame.ret();
}

UNIT(11) {
    FRAME(11);
    frame.line(1);
    // The test is negated here: the instance stays only for a player from ionShortcut, and even
    // then not while the intro plays.
    if (!StageCode_CameFrom(rm::rm_stage_ionShortcut))
        frame.call(fn_instance_destroy);
    else if (StageCode_IntroPlaying())
        frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(12) {
    FRAME(12);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionJump))
        frame.call(fn_instance_destroy);
    else if (StageCode_IntroPlaying())
        frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(15) {
    FRAME(15);
    frame.line(1);
    Var(self, v_showTut) = 1;
    Var(self, v_blockHint) = 1;
    frame.line(3);
    // The global receives this instance's own id, and only during the intro; at other times its
    // earlier value is left alone.
    if (StageCode_IntroPlaying()) Global(gv_questa) = Builtin(self, b_id).get();
    frame.line(4);
    Var(self, v_unlockid) = 1;
    return frame.ret();
}

UNIT(16) {
    FRAME(16);
    frame.line(1);
    Var(self, v_iType) = 0;
    return frame.ret();
}

UNIT(20) {
    FRAME(20);
    frame.line(1);
    Var(self, v_spawn) = 4;
    Var(self, v_unlockid) = 3;
    return frame.ret();
}

UNIT(21) {
    FRAME(21);
    frame.line(1);
    Var(self, v_spawn) = 5;
    Var(self, v_unlockid) = 4;
    Var(self, v_showMsg) = frame.call(fn_scr_text, 367);
    return frame.ret();
}

// The two control points, from the instance's own position.
UNIT(22) {
    FRAME(22);
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    frame.line(1);
    Var(self, v_points) = 1;
    frame.line(2);
    CValue cpo;
    // For an instance placed at x 200, y 120, point 0 is (280, 120) and point 1 is (200, 120), so
    // the list starts 80 px to the right and ends on the instance's place.
    cpo[0] = Point(x + CValue(80), y);
    cpo[1] = Point(x, y);
    Var(self, v_cpo) = cpo;
    return frame.ret();
}

UNIT(23) {
    FRAME(23);
    frame.line(1);
    Builtin(self, b_image_blend) = 16776960;
    Builtin(self, b_image_alpha) = 0.36;
    return frame.ret();
}

// Codes 24 and 25 run before the light's create event, which reads the radius.
template <int32_t Number>
RValue LightRadius(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    // The true in the name must match the true given at registration, as it marks the code that
    // runs before the create event.
    ScriptFrame frame(Units::Name<Number, true>(), self, other, argc, args);
    frame.line(1);
    Var(self, v_light_initial_radius) = 64;
    return frame.ret();
}

UNIT(26) {
    FRAME(26);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_onOff) = 1;
    return frame.ret();
}

UNIT(27) {
    FRAME(27);
    frame.line(1);
    Var(self, v_unlockid) = 0;
    Var(self, v_iIntro) = 1;
    return frame.ret();
}

UNIT(29) {
    FRAME(29);
    frame.line(1);
    Var(self, v_unlockid) = 2;
    Var(self, v_keytype) = 5;
    Var(self, v_keytype_set) = 5;
    Var(self, v_kbtype) = 9;
    Var(self, v_kbtype_set) = 5;
    Var(self, v_showHold) = 1;
    return frame.ret();
}

UNIT(34) {
    FRAME(34);
    frame.line(1);
    Var(self, v_unlockid) = 7;
    Var(self, v_spawn) = 5;
    return frame.ret();
}

UNIT(35) {
    FRAME(35);
    frame.line(1);
    Var(self, v_trigid) = 333;
    Var(self, v_questTrigger) = 1;
    frame.line(3);
    // The quest number is read back from the instance, so it must be assigned before this call.
    const CValue slot = frame.call(fn_scrQuestGetSlot, Var(self, v_questTrigger).get());
    frame.line(4);
    // Slot 0 counts as a found slot, so the test includes it; only a negative result keeps the
    // trigger.
    if (slot >= CValue(0)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(42) {
    FRAME(42);
    frame.line(1);
    Var(self, v_onOff) = 1;
    Var(self, v_xMove) = 128;
    return frame.ret();
}

UNIT(56) {
    FRAME(56);
    frame.line(1);
    Var(self, v_ammotype) = -4;
    return frame.ret();
}

UNIT(57) {
    FRAME(57);
    frame.line(1);
    Var(self, v_unlockid) = 11;
    Var(self, v_noCam) = 1;
    return frame.ret();
}

UNIT(58) {
    FRAME(58);
    frame.line(1);
    Var(self, v_unlockid) = 12;
    Var(self, v_lid) = 6;
    return frame.ret();
}

UNIT(59) {
    FRAME(59);
    frame.line(1);
    Var(self, v_unlockid) = 12;
    Var(self, v_noCam) = 1;
    return frame.ret();
}

UNIT(60) {
    FRAME(60);
    frame.line(1);
    Var(self, v_trigid) = 457;
    frame.line(2);
    if (TutorialOver(kThermalGate, kIonDrain)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(61) {
    FRAME(61);
    frame.line(1);
    Var(self, v_trigid) = 458;
    frame.line(2);
    if (TutorialOver(kThermalGate, kIonDrain)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(62) {
    FRAME(62);
    frame.line(1);
    // Link 11 is shared with code 57, and the second number, 12, is the link that codes 58 and 59
    // carry. Renumbering one of them means changing the others too.
    Var(self, v_unlockid) = 11;
    Var(self, v_lockid) = 12;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        // These two are registered apart from the list below because they need the true flag; each
        // template number must equal the instance number beside it.
        GameInstanceCode(kRoom, 24, true, &LightRadius<24>);
        GameInstanceCode(kRoom, 25, true, &LightRadius<25>);
        Units::RegisterCodes({{2, &Code2}, {3, &Code3}, {4, &Code4}, {5, &Code5}, {7, &Code7}, {8, &Code8}, {9, &Code9},
                              {10, &Code10}, {11, &Code11}, {12, &Code12}, {15, &Code15}, {16, &Code16}, {20, &Code20},
                              {21, &Code21}, {22, &Code22}, {23, &Code23}, {26, &Code26}, {27, &Code27}, {29, &Code29},
                              {34, &Code34}, {35, &Code35}, {42, &Code42}, {56, &Code56}, {57, &Code57}, {58, &Code58},
                              {59, &Code59}, {60, &Code60}, {61, &Code61}, {62, &Code62}});
    }
};
// Constructing this object does the registering during static initialization, so nothing in the
// file has to call it.
const Registration g_registration;

}  // namespace
