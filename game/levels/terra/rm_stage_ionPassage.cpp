// rm_stage_ionPassage: Canyon Pass, the canyon between Wind Valley and
// Harvester VI. The room code dims the room and clears rain, snow and thunder;
// the instance codes give the two exits their rooms, keep one arrival by
// whether the player comes from Wind Valley, and set the lift and the moving
// platforms, the teleporters' targets, the flyers kept from hard mode 1 up, the
// barrier gate's lever, door and laser, the pick-ups and the paired items of
// the vault, the explosive crate, the standing jump pads, the scan marker of the
// tech platform and the two notes.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/common/stage_filters.h"
#include "game/script_names.h"

namespace {

GameVariable v_darkness("darkness");
GameVariable v_rain("rain");
GameVariable v_snow("snow");
GameVariable v_thunder("thunder");

GameVariable v_destination("destination");
GameVariable v_dir("dir");
GameVariable v_mo_dist_max("mo_dist_max");
GameVariable v_move("move");
GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_unlockid("unlockid");
GameVariable v_reverse("reverse");
GameVariable v_onOff("onOff");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");
GameVariable v_isExplosive("isExplosive");
GameVariable v_moveDist("moveDist");
GameVariable v_noteText("noteText");
GameVariable v_scanOb("scanOb");

constexpr char kRoom[] = "rm_stage_ionPassage";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define TEMPLATE_UNIT(name) \
    RValue* name(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)
#define UNIT(n) TEMPLATE_UNIT(Code##n)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_ionPassage_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0.4;
    frame.line(2);
    Global(v_rain) = 0;
    frame.line(3);
    Global(v_snow) = 0;
    frame.line(4);
    Global(v_thunder) = 0;
    return frame.ret();
}

template <int32_t Number, const GameVariable& Variable, int32_t Value>
TEMPLATE_UNIT(SetOne) {
    FRAME(Number);
    frame.line(1);
    Var(self, Variable) = Value;
    return frame.ret();
}

template <int32_t Number, int32_t Room>
TEMPLATE_UNIT(ExitTo) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_destination) = Room;
    return frame.ret();
}

// Codes 3, 8 and 22: a block moving from its place `Distance` px and back,
// down (move 2) or to the right (move 1) first.
template <int32_t Number, int32_t Distance, int32_t Move>
TEMPLATE_UNIT(Mover) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_dir) = 1;
    Var(self, v_mo_dist_max) = Distance;
    Var(self, v_move) = Move;
    return frame.ret();
}

// Codes 9 and 20: kept from hard mode 1 up.
template <int32_t Number>
TEMPLATE_UNIT(HardOnly) {
    FRAME(Number);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

// A teleporter's target point.
template <int32_t Number, int32_t X, int32_t Y>
TEMPLATE_UNIT(Target) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_tarx) = X;
    Var(self, v_tary) = Y;
    return frame.ret();
}

// An item with its pick-up number; the vault's items share theirs in pairs, so
// the one taken takes the other with it.
template <int32_t Number, int32_t ItemId, int32_t Slot>
TEMPLATE_UNIT(PairedItem) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = ItemId;
    Var(self, v_lid) = Slot;
    return frame.ret();
}

// Codes 28 and 35: a note showing a text.
template <int32_t Number, int32_t Text>
TEMPLATE_UNIT(Note) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, Text);
    return frame.ret();
}

UNIT(2) {
    FRAME(2);
    frame.line(1);
    if (!StageCode_CameFrom(rm::rm_stage_ionSchlucht)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(4) {
    FRAME(4);
    frame.line(1);
    if (StageCode_CameFrom(rm::rm_stage_ionSchlucht)) frame.call(fn_instance_destroy);
    return frame.ret();
}

UNIT(11) {
    FRAME(11);
    frame.line(1);
    Var(self, v_unlockid) = 2;
    Var(self, v_reverse) = 0;
    return frame.ret();
}

UNIT(12) {
    FRAME(12);
    frame.line(1);
    Var(self, v_unlockid) = 2;
    Var(self, v_onOff) = 1;
    return frame.ret();
}

UNIT(34) {
    FRAME(34);
    frame.line(1);
    Var(self, v_scanOb) = obj::objBlockTechfly;
    return frame.ret();
}

#undef UNIT
#undef TEMPLATE_UNIT
#undef FRAME

template <const GameVariable& Variable, int32_t Value, int32_t... Numbers>
void RegisterSetOne() {
    (GameInstanceCode(kRoom, Numbers, false, &SetOne<Numbers, Variable, Value>), ...);
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &ExitTo<0, rm::rm_stage_ionSchlucht>);
        GameInstanceCode(kRoom, 1, false, &ExitTo<1, rm::rm_stage_ionVantrap>);
        GameInstanceCode(kRoom, 2, false, &Code2);
        GameInstanceCode(kRoom, 3, false, &Mover<3, 56, 2>);
        GameInstanceCode(kRoom, 4, false, &Code4);
        RegisterSetOne<v_lid, 1, 5>();
        RegisterSetOne<v_lid, 3, 6>();
        RegisterSetOne<v_lid, 4, 7>();
        GameInstanceCode(kRoom, 8, false, &Mover<8, 96, 1>);
        GameInstanceCode(kRoom, 9, false, &HardOnly<9>);
        RegisterSetOne<v_unlockid, 2, 10>();
        GameInstanceCode(kRoom, 11, false, &Code11);
        GameInstanceCode(kRoom, 12, false, &Code12);
        GameInstanceCode(kRoom, 13, false, &Target<13, 1215, 290>);
        GameInstanceCode(kRoom, 14, false, &Target<14, 1940, 215>);
        GameInstanceCode(kRoom, 15, false, &Target<15, 944, 210>);
        RegisterSetOne<v_onOff, 1, 16>();
        GameInstanceCode(kRoom, 17, false, &Target<17, 1960, 88>);
        GameInstanceCode(kRoom, 18, false, &PairedItem<18, 45, 5>);
        RegisterSetOne<v_lid, 6, 19>();
        GameInstanceCode(kRoom, 20, false, &HardOnly<20>);
        RegisterSetOne<v_isExplosive, 1, 21>();
        GameInstanceCode(kRoom, 22, false, &Mover<22, 56, 1>);
        RegisterSetOne<v_moveDist, 0, 23, 27>();
        GameInstanceCode(kRoom, 24, false, &Target<24, 1188, 468>);
        RegisterSetOne<v_lid, 7, 25>();
        RegisterSetOne<v_lid, 8, 26>();
        GameInstanceCode(kRoom, 28, false, &Note<28, 339>);
        GameInstanceCode(kRoom, 29, false, &PairedItem<29, 11, 9>);
        GameInstanceCode(kRoom, 30, false, &PairedItem<30, 10, 10>);
        GameInstanceCode(kRoom, 31, false, &PairedItem<31, 12, 9>);
        GameInstanceCode(kRoom, 32, false, &PairedItem<32, 13, 10>);
        RegisterSetOne<v_lid, 14, 33>();
        GameInstanceCode(kRoom, 34, false, &Code34);
        GameInstanceCode(kRoom, 35, false, &Note<35, 495>);
        GameInstanceCode(kRoom, 36, false, &PairedItem<36, 48, 2>);
    }
};
const Registration g_registration;

}  // namespace
