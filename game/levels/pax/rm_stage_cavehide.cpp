// rm_stage_cavehide: the Sub Valve, the Storage Hub's side room where the mode
// switch turns hardcore mode on and off. The instance codes link the exit
// back, give the patrols their far ends and the path enemies their runs, keep
// three of them for hard mode, and number the loot, the trader's stock and
// the mode lamp.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/common/stage_families.h"
#include "game/levels/pax/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_cavehide";

// The room sets no weather: the rain of the room the player came from goes on.
RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_cavehide_Create, self, other, argc, args);
    return frame.ret();
}

// Codes 4, 7 (down) and 5, 6 (up): a vertical run of 128 px from the placed position.
template <int32_t Number, int32_t Dy>
RValue VerticalRun(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    StageCode_PathPoints(frame, {{0, 0}, {0, Dy}});
    return frame.ret();
}

// Codes 10, 11: hard mode only, then the run of 128 px down.
template <int32_t Number>
RValue HardModeRun(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    FRAME(Number);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    frame.line(2);
    StageCode_PathPoints(frame, {{0, 0}, {0, 128}});
    return frame.ret();
}

UNIT(2) {
    FRAME(2);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(80);
    return frame.ret();
}

UNIT(3) {
    FRAME(3);
    frame.line(1);
    StageCode_HardModeFilter(frame, 1);
    frame.line(2);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(96);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 2, false, &Code2);
        GameInstanceCode(kRoom, 3, false, &Code3);
        GameInstanceCode(kRoom, 4, false, &VerticalRun<4, 128>);
        GameInstanceCode(kRoom, 5, false, &VerticalRun<5, -128>);
        GameInstanceCode(kRoom, 6, false, &VerticalRun<6, -128>);
        GameInstanceCode(kRoom, 7, false, &VerticalRun<7, 128>);
        GameInstanceCode(kRoom, 10, false, &HardModeRun<10>);
        GameInstanceCode(kRoom, 11, false, &HardModeRun<11>);
    }
};
const Registration g_registration;

}  // namespace
