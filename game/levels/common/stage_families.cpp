// The recurring statements of the stage rooms' instance codes.
#include "game/builtin_names.h"
#include "game/levels/common/folder_names.h"
#include "game/levels/common/stage_families.h"

#include "game/core/game_code.h"

namespace {

// Both entry filters rest on this one test of global.stage_prev, so a filter and its reverse given
// the same rooms keep opposite instances. With an empty list it gives false: the entry filter then
// removes its instance and the reverse filter keeps it.
bool CameFromAny(std::span<const int32_t> rooms) {
    for (int32_t room : rooms)
        if (Global(gv_stage_prev).get() == CValue(room)) return true;
    return false;
}

}  // namespace

void StageCode_EntryFilter(ScriptFrame& frame, std::initializer_list<int32_t> rooms) {
    // The span only points into the caller's braced list, which lives until the call ends; the
    // filter reads it at once and stores nothing.
    StageCode_EntryFilterOf(frame, std::span<const int32_t>(rooms.begin(), rooms.size()));
}

void StageCode_ReverseEntryFilter(ScriptFrame& frame, std::initializer_list<int32_t> rooms) {
    StageCode_ReverseEntryFilterOf(frame, std::span<const int32_t>(rooms.begin(), rooms.size()));
}

void StageCode_EntryFilterOf(ScriptFrame& frame, std::span<const int32_t> rooms) {
    if (!CameFromAny(rooms)) frame.call(fn_instance_destroy);
}

void StageCode_ReverseEntryFilterOf(ScriptFrame& frame, std::span<const int32_t> rooms) {
    if (CameFromAny(rooms)) frame.call(fn_instance_destroy);
}

void StageCode_HardModeFilter(ScriptFrame& frame, int32_t level) { frame.call(fn_scr_hardmode_kill, level); }

void StageCode_HomerunOnly(ScriptFrame& frame) {
    if (Global(gv_homerun).get() == CValue(0)) frame.call(fn_instance_destroy);
}

void StageCode_HomerunReplace(ScriptFrame& frame, int32_t object) {
    if (!(Global(gv_homerun).get() > CValue(0))) return;
    ZMObjectBase* self = frame.self();
    // Position and depth are taken, and the replacement made from them, before self is destroyed.
    const CValue x = Builtin(self, b_x).get();
    const CValue y = Builtin(self, b_y).get();
    const CValue depth = Builtin(self, b_depth).get();
    frame.call(fn_scr_create_depth, x, y, depth, object);
    frame.call(fn_instance_destroy);
}

void StageCode_AlwaysRemoved(ScriptFrame& frame) {
    if (Global(gv_allNew).get() > CValue(0)) frame.call(fn_instance_destroy);
}

void StageCode_LootRoll(ScriptFrame& frame, int32_t slot, int32_t minQuality, int32_t maxQuality, int32_t kind) {
    ZMObjectBase* self = frame.self();
    Var(self, v_myid) = frame.call(fn_scr_inv_get_drop, minQuality, maxQuality, kind);
    Var(self, v_lid) = slot;
}

void StageCode_PathPoints(ScriptFrame& frame, std::initializer_list<StagePathPoint> points) {
    ZMObjectBase* self = frame.self();
    // This is the last index, not the count: eight points give 7, and an empty list would give -1.
    Var(self, v_points) = static_cast<double>(points.size()) - 1;
    CValue cpo;
    int32_t i = 0;
    for (const StagePathPoint& p : points) {
        CValue point;
        // Offsets are added to the position self has when this code runs: at (100, 200) the offset
        // (72, 8) becomes the room point (172, 208).
        point[0] = Builtin(self, b_x).get() + CValue(p.dx);
        point[1] = Builtin(self, b_y).get() + CValue(p.dy);
        cpo[i++] = point;
    }
    Var(self, v_cpo) = cpo;
}
