// rm_stage_ionSonic: Sub Zero, the long snow run of ICAR. The room code sets a
// dim light, snow and no rain or thunder; the instance codes give the exits to
// Rupture Zone, Wildlands and Frozen Cape their rooms, keep one arrival by the
// room the player comes from, fill the chests (two drawn, one holding item 62
// at the difficulty's strength), aim the two teleporters, end the wind stream
// and keep the hard-mode extra.
#include <cstdint>
#include <string>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/stage_families.h"
#include "game/script_names.h"

namespace {

GameVariable v_darkness("darkness");
GameVariable v_rain("rain");
GameVariable v_snow("snow");
GameVariable v_thunder("thunder");
GameVariable v_hardmode("hardmode");
GameVariable v_hardcore("hardcore");

GameVariable v_lid("lid");
GameVariable v_myid("myid");
GameVariable v_myStrength("myStrength");
GameVariable v_iEnd("iEnd");
GameVariable v_destination("destination");
GameVariable v_tarx("tarx");
GameVariable v_tary("tary");

constexpr char kRoom[] = "rm_stage_ionSonic";

// The name of instance code n of this room.
template <int32_t Number>
const char* UnitName() {
    static const std::string name = std::string("tsk_RoomCC_") + kRoom + "_" + std::to_string(Number) + "_Create";
    return name.c_str();
}

#define FRAME(n) ScriptFrame frame(UnitName<n>(), self, other, result, argc, argv)
#define UNIT(n) RValue* Code##n(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)
#define TEMPLATE_UNIT(name) \
    RValue* name(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv)

RValue* Create(ZMObjectBase* self, ZMObjectBase* other, RValue* result, int argc, RValue** argv) {
    ScriptFrame frame("tsk_Room_rm_stage_ionSonic_Create", self, other, result, argc, argv);
    frame.line(1);
    Global(v_darkness) = 0.2;
    frame.line(2);
    Global(v_rain) = 0;
    frame.line(3);
    Global(v_snow) = 64;
    frame.line(4);
    Global(v_thunder) = 0;
    return frame.ret();
}

// Chests with a loot id only.
template <int32_t Number, int32_t Lid>
TEMPLATE_UNIT(Chest) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Lid;
    return frame.ret();
}

// Codes 1 and 4: chests whose item is drawn at random.
template <int32_t Number, int32_t Lid>
TEMPLATE_UNIT(DrawnChest) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_lid) = Lid;
    frame.line(2);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    return frame.ret();
}

template <int32_t Number, int32_t Room>
TEMPLATE_UNIT(ExitTo) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_destination) = Room;
    return frame.ret();
}

// Codes 5 and 9: the arrival kept only when the player comes from one room.
template <int32_t Number, int32_t Room>
TEMPLATE_UNIT(OnlyFrom) {
    FRAME(Number);
    frame.line(1);
    StageCode_EntryFilter(frame, {Room});
    return frame.ret();
}

// Codes 11 and 14: teleporters and the point they send the player to.
template <int32_t Number, int32_t X, int32_t Y>
TEMPLATE_UNIT(Teleporter) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_tarx) = X;
    Var(self, v_tary) = Y;
    return frame.ret();
}

UNIT(2) {
    FRAME(2);
    frame.line(1);
    Var(self, v_iEnd) = 1;
    return frame.ret();
}

// The arrival from Frozen Cape or anywhere else: gone when the player comes
// from Wildlands or Rupture Zone.
UNIT(6) {
    FRAME(6);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_wildlands, rm::rm_stage_jump});
    return frame.ret();
}

UNIT(12) {
    FRAME(12);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    return frame.ret();
}

// Item 62 at the difficulty's strength, 1 to 4.
UNIT(15) {
    FRAME(15);
    frame.line(1);
    Var(self, v_lid) = 5;
    Var(self, v_myid) = 62;
    Var(self, v_myStrength) =
        frame.call(fn_clamp, CValue(1) + Global(v_hardmode).get() + Global(v_hardcore).get(), 1, 4);
    return frame.ret();
}

#undef TEMPLATE_UNIT
#undef UNIT
#undef FRAME

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Chest<0, 1>);
        GameInstanceCode(kRoom, 10, false, &Chest<10, 6>);
        GameInstanceCode(kRoom, 13, false, &Chest<13, 3>);
        GameInstanceCode(kRoom, 1, false, &DrawnChest<1, 2>);
        GameInstanceCode(kRoom, 4, false, &DrawnChest<4, 4>);
        GameInstanceCode(kRoom, 3, false, &ExitTo<3, rm::rm_stage_jump>);
        GameInstanceCode(kRoom, 7, false, &ExitTo<7, rm::rm_stage_wildlands>);
        GameInstanceCode(kRoom, 8, false, &ExitTo<8, rm::rm_stage_ice>);
        GameInstanceCode(kRoom, 5, false, &OnlyFrom<5, rm::rm_stage_jump>);
        GameInstanceCode(kRoom, 9, false, &OnlyFrom<9, rm::rm_stage_wildlands>);
        GameInstanceCode(kRoom, 11, false, &Teleporter<11, 2160, 250>);
        GameInstanceCode(kRoom, 14, false, &Teleporter<14, 800, 27>);
        const struct {
            int32_t number;
            CompiledScriptFunction code;
        } units[] = {{2, &Code2}, {6, &Code6}, {12, &Code12}, {15, &Code15}};
        for (const auto& unit : units) GameInstanceCode(kRoom, unit.number, false, unit.code);
    }
};
const Registration g_registration;

}  // namespace
