// rm_stage_ionVr: the Betaverse, the block editor's room behind the cities'
// gates. The room code clears the darkness and the rain; the instance codes
// give the note its text and the exit Neon City as the room it returns to.
#include <cstdint>

#include "engine/code/script_api.h"
#include "game/asset_ids.h"
#include "game/core/game_code.h"
#include "game/levels/betaverse/folder_names.h"
#include "game/levels/common/room_units.h"

namespace {

constexpr char kRoom[] = "rm_stage_ionVr";

RValue Create(ZMObjectBase* self, ZMObjectBase* other, int argc, const RValue* args) {
    ScriptFrame frame(fr_tsk_Room_rm_stage_ionVr_Create, self, other, argc, args);
    frame.line(1);
    Global(gv_darkness) = 0;
    frame.line(2);
    Global(gv_rain) = 0;
    return frame.ret();
}

// The note by the exit.
TEMPLATE_UNIT(Code0) {
    FRAME(0);
    frame.line(1);
    Var(self, v_noteText) = frame.call(fn_scr_text, 488);
    return frame.ret();
}

// The exit, until its first touch finds the room to return to.
TEMPLATE_UNIT(Code1) {
    FRAME(1);
    frame.line(1);
    Var(self, v_rm_prev) = rm::rm_stage_ionCity;
    return frame.ret();
}

struct Registration {
    Registration() {
        GameRoomCode(kRoom, &Create);
        GameInstanceCode(kRoom, 0, false, &Code0);
        GameInstanceCode(kRoom, 1, false, &Code1);
    }
};
const Registration g_registration;

}  // namespace
