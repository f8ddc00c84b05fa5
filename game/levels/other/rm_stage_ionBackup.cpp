// rm_stage_ionBackup: the Ion Drain's backup basin. The room is dim and dry of
// rain; two exits lead back to the Ion Drain, a lever and the basin's liquid
// share link 1 (the liquid rises 288 px), and a walker patrols 192 px to the
// right.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/other/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionBackup";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionBackup_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0.3;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

UNIT(3) {
    FRAME(3);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(192);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 3, false, &Code3);
    }
};
const Registration g_registration;

}  // namespace
