// rm_stage_ionCastle: Snow Tower, the tower over Castle Base. The room code
// sets a half light, no rain and snow; the instance codes give the drain down
// its room, cover the tower's floors with snow (two of their blocks give way
// to the ladders), set the uplink terminal, the chests and the artifact.
#include <cstdint>
#include <utility>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/icar/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionCastle";
using Units = RoomUnits<kRoom>;

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionCastle_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.5;
    frame.line(2);
    Global(gv_rain) = 0;
    frame.line(3);
    Global(gv_snow) = 96;
    return frame.ret();
}

// The blocks drawn snow-covered.
template <int32_t Number>
TEMPLATE_UNIT(Snowy) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_snow) = 1;
    return frame.ret();
}

UNIT(0) {
    FRAME(0);
    frame.line(1);
    Var(self, v_tid) = 2;
    return frame.ret();
}

UNIT(1) {
    FRAME(1);
    frame.line(1);
    Var(self, v_destination) = rm::rm_stage_castle;
    return frame.ret();
}

UNIT(73) {
    FRAME(73);
    frame.line(1);
    Var(self, v_sBig) = 1;
    Var(self, v_lid) = 1;
    return frame.ret();
}

UNIT(84) {
    FRAME(84);
    frame.line(1);
    Var(self, v_unlockid) = 1;
    Var(self, v_artifactId) = 8;
    return frame.ret();
}

// Registers the snow-covered blocks From to To.
template <int32_t From, int32_t... I>
void RegisterSnowyRun(std::integer_sequence<int32_t, I...>) {
    (GameInstanceCode(kRoom, From + I, false, &Snowy<From + I>), ...);
}
template <int32_t From, int32_t To>
void RegisterSnowyRange() {
    RegisterSnowyRun<From>(std::make_integer_sequence<int32_t, To - From + 1>());
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        RegisterSnowyRange<2, 49>();
        RegisterSnowyRange<51, 55>();
        RegisterSnowyRange<57, 72>();
        RegisterSnowyRange<75, 77>();
        RegisterSnowyRange<79, 83>();
        RegisterSnowyRange<85, 85>();
        Units::RegisterCodes({{0, &Code0}, {1, &Code1}, {73, &Code73}, {84, &Code84}});
    }
};
const Registration g_registration;

}  // namespace
