// rm_stage_castle: Castle Base, ICAR's snowbound castle between Frozen Cape,
// Snow Tower and Ice Water. The room code sets a half light, no rain and snow;
// the instance codes give the three exits their rooms, keep one arrival by the
// room the player comes from, cap the floor with snow, set the crumbling
// bridge, the crates, the blocks under the ladders, the castle ladder's
// pieces, the four teleporters, the chests, the switches, doors, plates and
// folded ladders, the hints, the terminal, the pool, the note and the
// hard-mode extras.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_castle";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame("tsk_Room_rm_stage_castle_Create", self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.5;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 96;
    return frame.ret();
}

// Codes 37, 50, 59 and 106, before their create event: the castle's ladder piece.
template <int32_t Number>
TEMPLATE_UNIT(CastleLadder) {
    ScriptFrame frame(Units::Name<Number, true>(), self, other, argc, args);
    frame.line(1);
    Builtin(self, b_sprite_index) = spr::ladder_piece_gaea;
    return frame.ret();
}

// The arrival from Frozen Cape or anywhere else: gone when the player comes
// from Ice Water or Snow Tower.
UNIT(0) {
    FRAME(0);
    frame.line(1);
    StageCode_ReverseEntryFilter(frame, {rm::rm_stage_ionIcewater, rm::rm_stage_ionCastle});
    return frame.ret();
}

UNIT(142) {
    FRAME(142);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 98);
    return frame.ret();
}

UNIT(148) {
    FRAME(148);
    frame.line(1);
    Var(self, v_lid) = 15;
    Var(self, v_sBig) = 1;
    Var(self, v_iKarma) = 6;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        Units::RegisterSetOne<v_drawfx, 1, 1>();
        Units::RegisterSetOne<v_tid, 2, 2>();
        Units::RegisterSetOne<v_snow, 1, 3, 4, 5, 6, 7, 8, 46, 47, 48, 49, 51, 52, 53, 54, 55, 63, 64, 65, 72, 73, 74,
                              75, 77, 78, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 107, 109, 110, 111,
                              112, 114, 115, 117, 128, 129, 130, 131, 132, 135, 138, 147>();
        Units::RegisterSetOne<v_ladderkill, 1, 9, 13>();
        Units::RegisterSetTwoOnOneLine<v_ladderkill, 1, v_snow, 1, 76, 108>();
        Units::RegisterSetOne<v_bottom, 2, 17, 19, 20, 24, 26, 31, 32, 33>();
        Units::RegisterSetOne<v_bottom, 3, 18, 21, 22, 23, 27, 28, 29, 30, 34, 35, 36, 56>();
        Units::RegisterSetTwoOnOneLine<v_bottom, 3, v_destroyable, 1, 25>();
        Units::RegisterSetTwoOnOneLine<v_bottom, 3, v_snow, 1, 98, 99, 100, 105>();
        Units::RegisterSetTwoOnOneLine<v_snow, 1, v_bottom, 3, 134>();
        Units::RegisterSetOne<v_destroyable, 1, 38, 39, 40, 41, 42, 43, 66, 101, 102, 103, 104>();
        Units::RegisterSetOne<v_lid, 2, 10>();
        Units::RegisterSetOne<v_lid, 1, 11>();
        Units::RegisterSetOne<v_lid, 3, 12>();
        Units::RegisterSetOne<v_lid, 4, 60>();
        Units::RegisterSetOne<v_lid, 6, 83>();
        Units::RegisterSetOne<v_lid, 8, 125>();
        Units::RegisterSetOne<v_lid, 7, 127>();
        Units::RegisterSetOne<v_lid, 11, 144>();
        Units::RegisterSetOne<v_lid, 13, 145>();
        Units::RegisterSetOne<v_lid, 14, 146>();
        Units::RegisterSetTwoOnOneLine<v_lid, 5, v_myid, 24, 118>();
        Units::RegisterSetOne<v_unlockid, 3, 44, 61, 116>();
        Units::RegisterSetOne<v_unlockid, 4, 45, 62>();
        Units::RegisterSetOne<v_unlockid, 5, 67, 68>();
        Units::RegisterSetOne<v_unlockid, 7, 81, 82>();
        Units::RegisterSetTwoOnOneLine<v_unlockid, 2, v_spawn, 1, 16>();
        Units::RegisterSetTwoOnOneLine<v_unlockid, 1, v_spawn, 1, 126>();
        Units::RegisterSetTwoOnOneLine<v_spawn, 2, v_unlockid, 6, 79>();
        Units::RegisterSetTwoOnOneLine<v_spawn, 3, v_unlockid, 8, 113>();
        Units::RegisterSetTwoOnOneLine<v_myid, 1, v_unlockid, 8, 119>();
        Units::RegisterSetTwoOnOneLine<v_myid, 3, v_unlockid, 8, 120>();
        Units::RegisterSetTwoOnOneLine<v_myid, 4, v_unlockid, 8, 121>();
        Units::RegisterSetTwoOnOneLine<v_myid, 2, v_unlockid, 8, 122>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 1240, v_tary, 120, 71>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 100, v_tary, 300, 80>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 1140, v_tary, 226, 123>();
        Units::RegisterSetTwoOnOneLine<v_tarx, 80, v_tary, 512, 124>();
        Units::RegisterSetOne<v_trigid, 66, 139>();
        Units::RegisterSetOne<v_trigid, 67, 140>();
        Units::RegisterSetOne<v_trigid, 68, 141>();
        GameInstanceCode(kRoom, 37, true, &CastleLadder<37>);
        GameInstanceCode(kRoom, 50, true, &CastleLadder<50>);
        GameInstanceCode(kRoom, 59, true, &CastleLadder<59>);
        GameInstanceCode(kRoom, 106, true, &CastleLadder<106>);
        GameInstanceCode(kRoom, 57, false, &Units::OnlyFrom<57, rm::rm_stage_ionCastle>);
        GameInstanceCode(kRoom, 70, false, &Units::OnlyFrom<70, rm::rm_stage_ionIcewater>);
        GameInstanceCode(kRoom, 14, false, &Units::ExitTo<14, rm::rm_stage_ice>);
        GameInstanceCode(kRoom, 15, false, &Units::ExitTo<15, rm::rm_stage_ionCastle>);
        GameInstanceCode(kRoom, 69, false, &Units::ExitTo<69, rm::rm_stage_ionIcewater>);
        GameInstanceCode(kRoom, 58, false, &Units::HardMode<58>);
        GameInstanceCode(kRoom, 143, false, &Units::HardMode<143>);
        GameInstanceCode(kRoom, 133, false, &Units::RandomLoot<133, 9>);
        GameInstanceCode(kRoom, 136, false, &Units::RandomLoot<136, 10>);
        GameInstanceCode(kRoom, 137, false, &Units::RandomLoot<137, 12>);
        Units::RegisterCodes({{0, &Code0}, {142, &Code142}, {148, &Code148}});
    }
};
const Registration g_registration;

}  // namespace
