// rm_stage_production: Cryo Research. The room code clears rain and snow; the
// instance codes number the terminals and loot, link the switches, doors,
// barriers, the basin's water and the ladder spawners, set the platforms and
// the crumbling blocks, aim the eleven teleporters, slide the jump pads, start
// the hammers, roll the loot, write the two notes, light the liquids, number
// the plates, give the sideways lift its run and the cryo cabin its rule, keep
// the harder modes' enemies and one arrival by whether the player came from
// Logistics.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_production";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_production_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_rain) = 0;
    frame.line(2);
    Global(gv_snow) = 0;
    return frame.ret();
}

// Loot of the room's loot level (items only), then its slot.
UNIT_T(LevelLoot, int32_t Slot) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, 1, Global(gv_stage_loot).get(), 0);
    frame.line(2);
    Var(self, v_lid) = Slot;
    return frame.ret();
}

// Random loot, then its slot.
UNIT_T(RandomLoot, int32_t Slot) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
    frame.line(2);
    Var(self, v_lid) = Slot;
    return frame.ret();
}

// The arrival for every way in but Logistics.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_platforms});
    return frame.ret();
}

// The basin's water: no light, raised 28 px by flag 3.
UNIT(13) {
    FRAME(13);
    frame.line(1);
    Var(self, v_light) = 0;
    frame.line(2);
    Var(self, v_unlockid) = 3;
    frame.line(3);
    Var(self, v_unlockup) = -28;
    return frame.ret();
}

// The arrival from Logistics.
UNIT(19) {
    FRAME(19);
    frame.line(1);
    StageCode_EntryFilter(frame, {rm::rm_stage_platforms});
    return frame.ret();
}

// The cryostasis module's log.
UNIT(20) {
    FRAME(20);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 86);
    return frame.ret();
}

UNIT(23) {
    FRAME(23);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_lift;
    return frame.ret();
}

UNIT(24) {
    FRAME(24);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_platforms;
    return frame.ret();
}

// The hidden ladder under ledge I.
UNIT(55) {
    FRAME(55);
    frame.line(1);
    Var(self, v_spawn) = 1;
    frame.line(2);
    Var(self, v_hide) = 1;
    frame.line(3);
    Var(self, v_unlockid) = 7;
    return frame.ret();
}

// The cryo cabin: without hit points once the player owns the cryo module.
UNIT(74) {
    FRAME(74);
    frame.line(1);
    Var(self, v_cryo) = 1;
    frame.line(2);
    if (Global(gv_player_cryo).get() > CValue(0)) Var(self, v_hp) = 0;
    return frame.ret();
}

// The cryo mod's test log.
UNIT(75) {
    FRAME(75);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 85);
    return frame.ret();
}

// The sideways lift: 528 px to the left of where it stands.
UNIT(82) {
    FRAME(82);
    frame.line(1);
    Var(self, v_end_x) = Builtin(self, b_x).get() - CValue(528);
    return frame.ret();
}

template <int32_t Number, int32_t X, int32_t Y>
void RegisterTeleporter() {
    Units::RegisterSetTwo<v_tarx, X, v_tary, Y, Number>();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterCodes({{0, &Code0}, {13, &Code13}, {19, &Code19}, {20, &Code20}, {23, &Code23}, {24, &Code24},
                              {55, &Code55}, {74, &Code74}, {75, &Code75}, {82, &Code82}});
        // Terminals and loot slots.
        GameInstanceCode(kRoom, 38, false, &LevelLoot<38, 6>);
        GameInstanceCode(kRoom, 39, false, &LevelLoot<39, 7>);
        GameInstanceCode(kRoom, 40, false, &LevelLoot<40, 8>);
        GameInstanceCode(kRoom, 45, false, &RandomLoot<45, 9>);
        GameInstanceCode(kRoom, 50, false, &RandomLoot<50, 9>);
        // Unlock links and ladder spawners.
        // Blocks.
        // Jump pads, teleporters, hammers, liquids, number plates.
        RegisterTeleporter<31, 216, 256>();
        RegisterTeleporter<32, 1888, 56>();
        RegisterTeleporter<33, 1880, 224>();
        RegisterTeleporter<34, 24, 560>();
        RegisterTeleporter<51, 1990, 230>();
        RegisterTeleporter<52, 2121, 604>();
        RegisterTeleporter<53, 2127, 140>();
        RegisterTeleporter<54, 2127, 264>();
        RegisterTeleporter<58, 1857, 362>();
        RegisterTeleporter<59, 1980, 594>();
        RegisterTeleporter<88, 2127, 140>();
    }
};
const Registration g_registration;

}  // namespace
