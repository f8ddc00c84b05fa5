// The variables the shared units of the stage rooms set.
#include "game/levels/common/room_units.h"
#include "game/levels/common/folder_names.h"

// Writes plain instance variables on self for the units of room_units.h; nothing here opens a
// frame or reports a line, so the calling unit does both first and lends its frame where a script
// is called.
void RoomUnit_SetDestination(ZMObjectBase* self, int32_t room) { Var(self, v_destination) = room; }

void RoomUnit_SetTarget(ZMObjectBase* self, int32_t x, int32_t y) {
    Var(self, v_tarx) = x;
    Var(self, v_tary) = y;
}

void RoomUnit_SetNote(ScriptFrame& frame, ZMObjectBase* self, int32_t text) {
    Var(self, v_noteText) = frame.call(fn_scr_text, text);
}

void RoomUnit_SetSlot(ZMObjectBase* self, int32_t slot) { Var(self, v_lid) = slot; }

void RoomUnit_DrawRandomLoot(ScriptFrame& frame, ZMObjectBase* self) {
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop_random);
}
