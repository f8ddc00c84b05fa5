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
    ScriptFrame frame(fr_tsk_Room_rm_stage_castle_Create, self, other, argc, args);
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
        GameInstanceCode(kRoom, 37, true, &CastleLadder<37>);
        GameInstanceCode(kRoom, 50, true, &CastleLadder<50>);
        GameInstanceCode(kRoom, 59, true, &CastleLadder<59>);
        GameInstanceCode(kRoom, 106, true, &CastleLadder<106>);
        GameInstanceCode(kRoom, 133, false, &Units::RandomLoot<133, 9>);
        GameInstanceCode(kRoom, 136, false, &Units::RandomLoot<136, 10>);
        GameInstanceCode(kRoom, 137, false, &Units::RandomLoot<137, 12>);
        Units::RegisterCodes({{0, &Code0}, {142, &Code142}, {148, &Code148}});
    }
};
const Registration g_registration;

}  // namespace
