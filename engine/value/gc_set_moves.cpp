// The remembered sets' move up a generation after a collection of generation
// 2 or older, its one union of two large sets spread over the steps of the
// compaction that follows.
#include <utility>

#include "engine/core/timing.h"
#include "engine/value/gc_internal.h"

namespace {

// Leaves in `to` the union of both remembered sets and `from` empty. Every
// member already carries the remembered flag, so no object is touched: the
// entries of the smaller set go into the larger one's table (the two tables
// change places first when `from` is the larger).
void MoveRemembered(CObjectSet& from, CObjectSet& to) {
    if (to.Count() < from.Count()) std::swap(from, to);
    from.ForEach([&to](const CObjectSet::Element& e) { GC_SetInsert(to, e.v); });
    from.Clear();
}

// The members inserted between two clock reads: each is a probe of the
// moving set and an insertion into the larger one, a likely cache miss on
// each table.
constexpr int32_t kMovesPerClockRead = 16;

}  // namespace

void GC_BeginSetMoves(int collected, bool spread) {
    GCState& s = GC_State();
    GC_ContinueSetMoves(INT64_MAX);
    const int top = collected - 1 < GC_NUM_GENERATIONS - 1 ? collected - 1 : GC_NUM_GENERATIONS - 1;
    if (top < 1) return;
    // Set top - 1 joins set top. The larger of the two keeps its table as set
    // top's; the smaller's members join it now when the move is not spread,
    // else over the next steps, while they are asked for as set top's.
    CObjectSet& into = s.generations[top].objects;
    CObjectSet& below = s.generations[top - 1].objects;
    if (into.Count() < below.Count()) std::swap(into, below);
    if (!spread || below.Count() == 0) {
        MoveRemembered(below, into);
    } else {
        std::swap(s.moving, below);
        s.movingInto = top;
        s.movingNext = 0;
        s.movingList.clear();
        s.movingList.reserve(static_cast<size_t>(s.moving.Count()));
        s.moving.ForEach([&s](const CObjectSet::Element& e) { s.movingList.push_back(e.v); });
    }
    // The sets below move up a generation each into an emptied set: their
    // tables change places, no member is inserted.
    for (int g = top - 2; g >= 0; --g) MoveRemembered(s.generations[g].objects, s.generations[g + 1].objects);
}

bool GC_ContinueSetMoves(int64_t deadline) {
    GCState& s = GC_State();
    if (s.movingInto < 0) return true;
    CObjectSet& into = s.generations[s.movingInto].objects;
    int64_t lastRead = deadline != INT64_MAX ? Timing_GetTimeUs() : 0;
    int32_t moved = 0;
    while (s.movingNext < s.movingList.size()) {
        if (deadline != INT64_MAX && moved >= kMovesPerClockRead) {
            moved = 0;
            const int64_t now = Timing_GetTimeUs();
            if (now > deadline - (now - lastRead)) return false;
            lastRead = now;
        }
        ZMObjectBase* obj = s.movingList[s.movingNext++];
        // A member that left the sets since (forgotten, or freed: its address
        // may hold a new object) is no longer in the moving set.
        if (!s.moving.Find(obj)) continue;
        GC_SetInsert(into, obj);
        ++moved;
    }
    GC_DropSetMoves(s);
    return true;
}

void GC_DropSetMoves(GCState& s) {
    // The table is kept, as the smaller set kept its own when it was moved
    // at once: the next spread move gives it to the set it empties.
    s.moving.Clear();
    s.movingList.clear();
    s.movingNext = 0;
    s.movingInto = -1;
}

bool GC_InMovingSet(int generation, const ZMObjectBase* obj) {
    const GCState& s = GC_State();
    return generation == s.movingInto && s.moving.Find(obj) != nullptr;
}

int32_t GC_MovingOnlyCount() {
    const GCState& s = GC_State();
    if (s.movingInto < 0) return 0;
    const CObjectSet& into = s.generations[s.movingInto].objects;
    int32_t count = 0;
    for (size_t i = s.movingNext; i < s.movingList.size(); ++i) {
        ZMObjectBase* obj = s.movingList[i];
        if (s.moving.Find(obj) && !into.Find(obj)) ++count;
    }
    return count;
}
