// rm_stage_test: TEST AREA. An undimmed room with an exit to Energy Flux, three
// notes with fixed texts and one whose text is drawn anew each time the room
// is built, two walkers patrolling 24 px to the right and a teleporter.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/builtin_names.h"
#include "game/core/game_code.h"
#include "game/levels/common/room_units.h"
#include "game/levels/other/folder_names.h"

namespace {

constexpr char kRoom[] = "rm_stage_test";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_test_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    return frame.ret();
}

// A note whose text is any of texts 0 to 97, drawn when the room is built.
UNIT(4) {
    FRAME(4);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, frame.call(fn_irandom, 97));
    return frame.ret();
}

template <int32_t Number>
TEMPLATE_UNIT(Patrol) {
    FRAME(Number);
    frame.line(1);
    Var(self, v_waypoint_tx) = Builtin(self, b_x).get() + CValue(24);
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 4, false, &Code4);
        GameInstanceCode(kRoom, 5, false, &Patrol<5>);
        GameInstanceCode(kRoom, 6, false, &Patrol<6>);
    }
};
const Registration g_registration;

}  // namespace
