// The collection cycle: the per-frame step, marking within a budget, the
// dispose pass, the sweep, promotion and the scheduling of the next
// generation.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/timing.h"
#include "engine/value/current_room_provider.h"
#include "engine/value/gc_internal.h"
#include "engine/value/gc_unlinked.h"
#include "engine/value/instance.h"
#include "engine/value/runner_provider.h"
#include "engine/value/value.h"
#include "engine/value/variable_names.h"
#include "platform/process/process.h"

namespace {

// Set bits of a word, without the library call a generic build makes of the
// builtin.
int BitCount(uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return static_cast<int>((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// Room for `n` elements in a list a cycle fills: one that must grow takes at
// least twice its room. The counts reserved at each cycle's start creep up
// with the heap, and room for just each new highest count would take a new
// block in nearly every cycle.
template <typename T>
void ReserveGrowing(std::vector<T>& list, size_t n) {
    if (n > list.capacity()) list.reserve(std::max(n, 2 * list.capacity()));
}

bool BitSet(const GCState& s, int32_t index) {
    const size_t word = static_cast<size_t>(index) >> 5;
    return word < s.bitmap.size() && (s.bitmap[word] & (1u << (index & 31))) != 0;
}

// Entries before the resume position were marked, which cleared their grey
// flag, so only the entries still waiting are visited: closing a cycle whose
// marking finished touches no object.
void ClearGreyList(GCState& s) {
    s.grey.ForEach(s.resume, [](const GCGreyEntry& e) {
        if (e.ptr && !e.isValue) static_cast<ZMObjectBase*>(e.ptr)->m_flags &= ~OBJECT_FLAG_GREY;
    });
    s.grey.clear();
    s.resume = 0;
}

// Drops the whole segments of entries already marked, so the list does not
// grow with the heap over a long cycle; no entry moves.
void DropMarkedEntries(GCState& s) {
    const size_t segments = s.resume >> GCGreyList::kShift;
    if (segments == 0) return;
    s.grey.DropFront(segments);
    s.resume -= segments << GCGreyList::kShift;
}

void CloseCycle(GCState& s) {
    ClearGreyList(s);
    GC_ResetTableScans(s);
    s.remembered.clear();
    s.rememberedNext = 0;
    s.cycleOpen = false;
    s.rangeStart = s.rangeEnd = 0;
    s.generationLimit = 5;
}

void ResizeBitmap(GCState& s, bool clearAll) {
    const size_t words = (s.table.size() + 31) / 32;
    if (clearAll) {
        s.bitmap.assign(words, 0u);
    } else if (s.bitmap.size() < words) {
        s.bitmap.resize(words, 0u);
    }
}

// Sets of younger generations that keep being sparse are rebuilt smaller.
// A set is sparse at a cycle start when it fills less than a sixteenth of
// its capacity; it is shrunk at the shrinkAfter-th sparse start since it was
// last shrunk. A set that fills up between cycles and is emptied by the
// sweeps is sparse at many starts and would be shrunk and grown back again
// and again (two allocations a cycle): each time a shrunk set is found grown
// back, it waits for twice as many sparse starts before the next shrink, up
// to GC_SET_SHRINK_AFTER_MOST, so a set that stays small still gives its
// memory back within that many cycles.
//
// A shrink keeps the set's block, so growing back into it allocates nothing;
// a set still at the capacity it was shrunk to when the next shrink is due
// stayed small, and that shrink gives the block back.
void ShrinkYoungerSets(GCState& s, int c) {
    for (int g = 0; g < c && g < GC_NUM_GENERATIONS; ++g) {
        GCGeneration& gen = s.generations[g];
        CObjectSet& set = gen.objects;
        if (gen.shrunkTo > 0 && set.Capacity() > gen.shrunkTo) {
            gen.shrinkAfter = std::min(gen.shrinkAfter * 2, GC_SET_SHRINK_AFTER_MOST);
            gen.shrunkTo = 0;
        }
        const bool sparse = set.Capacity() > 16 && set.Count() < set.Capacity() / 16;
        const bool stayedSmall =
            gen.shrunkTo > 0 && set.Capacity() == gen.shrunkTo && set.StorageCapacity() > set.Capacity();
        if (!sparse && !stayedSmall) continue;
        if (++gen.sparseStarts < gen.shrinkAfter) continue;
        gen.sparseStarts = 0;
        if (GC_SetShrink(set, 16, !stayedSmall)) gen.shrunkTo = set.Capacity();
    }
}

void StartCycle(GCState& s, int c) {
    ++s.cycle;
    s.collecting = c;
    GCGeneration& gen = s.generations[c];
    gen.durationUs = 0;
    int32_t low = INT32_MAX;
    int32_t high = -1;
    for (int g = 0; g <= c; ++g) {
        low = std::min(low, s.generations[g].slotLow);
        high = std::max(high, s.generations[g].slotHigh);
    }
    if (high < 0) {
        s.rangeStart = s.rangeEnd = 0;
    } else {
        s.rangeStart = low;
        s.rangeEnd = std::min(high + 1, static_cast<int32_t>(s.table.size()));
    }
    ClearGreyList(s);
    GC_ResetTableScans(s);
    s.touched = 0;
    s.markedArrayBytes = 0;
    s.generationLimit = c;
    s.cycleOpen = true;
    s.sweepDeferred = false;
    s.disposing = false;
    s.disposeDone = false;
    // The set's members are only listed here (the table is read, no member
    // is touched); they are pushed as the marking goes (PushRemembered).
    s.remembered.clear();
    s.rememberedNext = 0;
    ReserveGrowing(s.remembered, gen.objects.Count());
    gen.objects.ForEach([&s](const CObjectSet::Element& e) { s.remembered.push_back(e.v); });
    s.cycleMaxAge = 0;
}

// Pushes the next `count` remembered members listed at the cycle start, as
// grey roots of the collected generation. A member that has left the set
// since was freed (a live one leaving it is pushed first, GC_PushIfWaiting),
// and its address may hold an object made in this cycle: it is passed over
// without being touched. Returns the members pushed or passed over.
size_t PushRemembered(GCState& s, size_t count) {
    const CObjectSet& set = s.generations[s.collecting].objects;
    const size_t from = s.rememberedNext;
    const size_t end = s.remembered.size() - from > count ? from + count : s.remembered.size();
    int32_t maxAge = s.cycleMaxAge;
    const uint32_t cycle = s.cycle;
    for (size_t i = from; i < end; ++i) {
        ZMObjectBase* obj = s.remembered[i];
        if (!obj || !set.Find(obj) || obj->m_GCcreationframe == cycle) continue;
        GC_PushGrey(obj, true, nullptr);
        if (obj->m_GCgen == s.collecting)
            maxAge = std::max(maxAge, static_cast<int32_t>(cycle - obj->m_GCcreationframe));
    }
    s.cycleMaxAge = maxAge;
    s.rememberedNext = end;
    return end - from;
}

// The work of marking one grey entry, in the units the clock reads are
// spaced by: one for the entry, one more for each value it scans (each is a
// likely cache miss, on the value's slot and on the object it holds): the
// entries of its variable map and member set marked at once (a large one's
// slices count as they are marked), its direct slots, an array's first
// slice as GC_MarkArraySlice counts it (one per element that holds an
// object or an array, one per eight plain ones).
int64_t MarkWork(const GCState& s, const ZMObjectBase* obj) {
    int64_t work = 1 + s.lastTableWork;
    if (obj->m_yyvars) work += obj->m_capacity;
    work += s.lastSliceWork;  // 0 unless the object was an array
    return work;
}

// Marks from the resume position; false when the budget ran out. The clock
// is read after every kWorkPerClockRead units of work (MarkWork), not every
// so many entries: an instance with twenty variables whose targets are not
// in the cache takes microseconds, a struct of one member a fraction of one,
// so a count of entries let a stretch between two reads run to tens of
// microseconds. The step stops at the read where the next stretch, taking
// as long as the last one, would end past the limit, rather than at the
// first read past it. The limit is the deadline once the step's quota of
// entries is met, else a twentieth more than the budget: a burst of new
// objects raises the quota far beyond what one step can mark within its
// budget, and the rest of the quota is marked by the next steps; the step's
// overshoot past its limit (the last stretch, the work after the last read)
// stays inside a fifth over the budget. A budget of 0 keeps the quota whole.
constexpr int64_t kWorkPerClockRead = 16;
bool MarkWithinBudget(GCState& s, bool forced, int64_t start, int64_t deadline) {
    const int64_t ceiling = deadline > start ? deadline + (deadline - start) / 20 : INT64_MAX;
    int64_t taken = 0;
    int64_t work = 0;
    int64_t nextRead = kWorkPerClockRead;
    int64_t lastRead = start;
    const int32_t bitCount = static_cast<int32_t>(std::min(s.table.size(), s.bitmap.size() * 32));
    for (;;) {
        if (!s.tableScans.empty()) {
            // A large table's scan goes on before the next entry: its
            // slices are the marking's until it ends.
            work += GC_ContinueTableScan();
        } else if (s.resume >= s.grey.size()) {
            // The list ran dry: the next remembered members, each a likely
            // cache miss on the member, a unit of work.
            if (s.rememberedNext >= s.remembered.size()) break;
            work += static_cast<int64_t>(
                PushRemembered(s, forced ? SIZE_MAX : static_cast<size_t>(kWorkPerClockRead)));
        } else {
            const GCGreyEntry entry = s.grey[s.resume++];
            ++taken;
            ++work;
            if (entry.ptr) {
                if (entry.isValue) {
                    GC_MarkValue(static_cast<RValue*>(entry.ptr), nullptr);
                } else if (entry.isSlice) {
                    work += GC_MarkArraySlice(static_cast<GCArrayThing*>(entry.ptr), entry.next);
                } else {
                    auto* obj = static_cast<ZMObjectBase*>(entry.ptr);
                    s.currentForce = entry.force != 0;
                    s.lastSliceWork = 0;
                    s.lastTableWork = 0;
                    if (obj->Mark(s.bitmap.data(), bitCount)) work += MarkWork(s, obj) - 1;
                    s.currentForce = false;
                    obj->m_flags &= ~OBJECT_FLAG_GREY;
                }
            }
        }
        if (!forced && work >= nextRead) {
            nextRead = work + kWorkPerClockRead;
            const int64_t now = Timing_GetTimeUs();
            const int64_t limit = taken >= static_cast<int64_t>(s.quota) ? deadline : ceiling;
            if (now > limit - (now - lastRead)) {
                s.generations[s.collecting].durationUs += now - start;
                return false;
            }
            lastRead = now;
        }
    }
    return true;
}

// Dispose pass: calls the dispose method of every unreachable object of the
// range that has one and was not disposed before, in slot order. It goes on
// from where the last step left it and stops where the next stretch, as long
// as the last, would end past the deadline (INT64_MAX: the whole range).
enum class DisposeResult { None, Called, Pending };
// Whether any script names a dispose method: without one the pass looks at nothing.
bool DisposeMethodsNamed() { return Variable_FindId("@@Dispose@@") >= 0; }
constexpr int32_t kDisposeLooksPerClockRead = 32;
DisposeResult DisposePass(GCState& s, int c, int64_t deadline) {
    if (!s.disposing) {
        s.disposing = true;
        s.disposeCalled = false;
        s.disposeNext = s.rangeStart;
    }
    auto finish = [&s](DisposeResult result) {
        s.disposing = false;
        s.disposeDone = true;
        return result;
    };
    if (!DisposeMethodsNamed()) return finish(DisposeResult::None);
    IRunnerProvider& runner = Runner_Provider();
    int64_t lastRead = deadline == INT64_MAX ? 0 : Timing_GetTimeUs();
    int32_t looks = 0;
    // Runs of 32 marked slots are skipped a bitmap word at a time, as in the
    // sweep.
    for (int32_t i = s.disposeNext; i < s.rangeEnd; ++i) {
        if ((i & 31) == 0 && i + 32 <= s.rangeEnd && s.bitmap[static_cast<size_t>(i) >> 5] == ~0u) {
            i += 31;
            continue;
        }
        if (BitSet(s, i)) continue;
        ZMObjectBase* obj = i < static_cast<int32_t>(s.table.size()) ? s.table[static_cast<size_t>(i)] : nullptr;
        if (!obj || obj->m_GCgen > c || (obj->m_flags & OBJECT_FLAG_DISPOSED)) continue;
        if (deadline != INT64_MAX && ++looks == kDisposeLooksPerClockRead) {
            looks = 0;
            const int64_t now = Timing_GetTimeUs();
            if (now > deadline - (now - lastRead)) {
                s.disposeNext = i;
                return DisposeResult::Pending;
            }
            lastRead = now;
        }
        RValue* slot = obj->GetDisposeSlot();
        if (!slot) continue;
        RValue method = *slot;  // the call may change the object's variables
        obj->m_flags |= OBJECT_FLAG_DISPOSED;
        if (!runner.CallMethodSelf(&method, obj)) {
            obj->m_flags &= ~OBJECT_FLAG_DISPOSED;  // no runner to call it: the cycle goes on to its sweep
            return finish(DisposeResult::None);
        }
        s.disposeCalled = true;
        // A method runs a script of any length: the clock is read after each.
        looks = kDisposeLooksPerClockRead - 1;
    }
    return finish(s.disposeCalled ? DisposeResult::Called : DisposeResult::None);
}

// The threaded path hands the object to the collector thread. What the
// thread must not touch is released here on the main thread: string and
// array values of direct slots and of the slot block (FreeVars frees both
// arrays itself, so the batch's address list cannot hold them), of a member
// block that goes with its object, and a method
// object's two values.
void PrepareThreadFree(ZMObjectBase* obj) {
    auto release = [](RValue* v) {
        const uint32_t kind = v->kind & 31;
        if (kind == VALUE_STRING || kind == VALUE_ARRAY) {
            RValue_Free(v);
            RValue_InitUndefined(v);
        }
    };
    if (obj->m_yyvars)
        for (uint32_t i = 0; i < obj->m_capacity; ++i) release(&obj->m_yyvars[i]);
    for (uint32_t i = 0; i < obj->m_slotBlockCount; ++i) release(&obj->m_slotBlock[i]);
    // A struct that goes back to its pool keeps its member block, whose
    // values are queued as pool slots' are; one deleted instead takes the
    // block with it, so its values are released here. (Slots past the ones
    // handed out hold nothing yet.)
    if (!ObjectKind_IsPooled(obj->m_kind)) {
        const uint32_t memberSlots = std::min(obj->m_memberSlotsUsed, ZMObjectBase::kMemberBlockSlots);
        for (uint32_t i = 0; i < memberSlots; ++i) release(&obj->m_memberSlots[i]);
    }
    if (obj->m_kind == OBJECT_KIND_METHOD && typeid(*obj) == typeid(CScriptRef)) {
        auto* method = static_cast<CScriptRef*>(obj);
        release(&method->m_scope);
        release(&method->m_boundThis);
    }
}

// Frees one dead object of the collected range: on the collector thread's
// path it is unlinked here and handed over with the sweep's batch (a plain
// struct with nothing to release is freed here when `freeHere`: no thread
// runs, so the batch would be freed on this thread too), else released and
// recycled at once.
void FreeDead(GCState& s, ZMObjectBase* obj, int32_t index, std::vector<ZMObjectBase*>& dead, bool freeHere) {
    if (obj->m_slot != index)
        DebugConsole->Output("Entry in wrong slot - entry = %d, actual = %d\n", index, obj->m_slot);
    if (obj->m_flags & OBJECT_FLAG_REMEMBERED) GC_RemoveFromGenerations(obj);
    // An instance marked unlinked was left out of the sweep's start: it is
    // torn down here, as it would have been there, before its values go.
    if ((obj->m_flags & (OBJECT_FLAG_UNLINKED | OBJECT_FLAG_TORN_DOWN)) == OBJECT_FLAG_UNLINKED) {
#ifndef NDEBUG
        if (!GC_InstanceInNoTable(static_cast<const CInstance*>(obj))) {
            Process_PrintStandardError(
                "collector: dead instance in slot %d left to a later step is still in a table\n", index);
            std::abort();
        }
#endif
        obj->PreFree();
        obj->m_flags |= OBJECT_FLAG_TORN_DOWN;
    }
    if (s.threadedRelease) {
        // (A plain object no weak reference points at has nothing to tear
        // down but its count of them.)
        if (!(obj->m_flags & OBJECT_FLAG_TORN_DOWN)) {
            if (obj->m_pWeakRefs == nullptr && typeid(*obj) == typeid(ZMObjectBase)) obj->m_numWeakRefs = 0;
            else obj->PreFree();
        }
        obj->m_flags &= ~OBJECT_FLAG_TORN_DOWN;
        PrepareThreadFree(obj);
        // The slot entry is cleared by index: a wrong slot field must not
        // leave the table pointing at a freed object.
        GC_FreeSlotAt(s, obj, index);
        if (!freeHere || !ZMObjectBase_FreeWithNothingToRelease(obj, &s.sweptFreeHead, &s.sweptFreeTail))
            dead.push_back(obj);
    } else {
        obj->m_slot = index;
        ZMObjectBase::Recycle(obj, true, true);
    }
    ++s.generations[s.collecting].freed;
}

// Calls visit(base, marked, candidates) for each bitmap word of the range
// with a slot left unmarked (a word whose slots are all marked is passed at
// once): `candidates` are its dead slots of the range whose freedAtOnce bit
// is set.
template <typename Visit>
void ForEachUnmarkedWord(const GCState& s, Visit&& visit) {
    const int32_t end = std::min(s.rangeEnd, static_cast<int32_t>(s.table.size()));
    for (int32_t i = s.rangeStart; i < end;) {
        const size_t word = static_cast<size_t>(i) >> 5;
        const int32_t base = static_cast<int32_t>(word << 5);
        i = base + 32;
        const uint32_t marked = word < s.bitmap.size() ? s.bitmap[word] : 0u;
        if (marked == ~0u) continue;
        const uint32_t atOnce = word < s.freedAtOnce.size() ? s.freedAtOnce[word] : 0u;
        uint32_t candidates = atOnce & ~marked;
        // The first and last words of the range hold slots outside it.
        if (candidates != 0 && base < s.rangeStart) candidates &= ~0u << (s.rangeStart - base);
        if (candidates != 0 && base + 32 > end) candidates &= (end - base >= 32) ? ~0u : ((1u << (end - base)) - 1u);
        visit(base, marked, candidates);
    }
}

// The marked slots of the collected range.
size_t MarkedInRange(const GCState& s) {
    const int32_t end = std::min(s.rangeEnd, static_cast<int32_t>(s.table.size()));
    size_t marked = 0;
    for (int32_t i = s.rangeStart; i < end;) {
        const size_t word = static_cast<size_t>(i) >> 5;
        const int32_t base = static_cast<int32_t>(word << 5);
        uint32_t bits = word < s.bitmap.size() ? s.bitmap[word] : 0u;
        if (base < i) bits &= ~0u << (i - base);
        if (base + 32 > end) bits &= (1u << (end - base)) - 1u;
        marked += static_cast<size_t>(BitCount(bits));
        i = base + 32;
    }
    return marked;
}

// What the sweep's first part has to do, read from the bitmaps once the
// marking is done: an upper bound of the dead (room for the sweep's lists)
// and the dead to tear down (an upper bound: a slot may be empty or hold an
// older object). A marked slot holds an object, and every object of the
// table counts in `live`: the dead are at most the objects the marking left
// unmarked, and at most the unmarked slots of the range. (A marked object
// the mutator freed since leaves its mark: the bound is then short by one,
// and a list short of room grows, as any does.) The unmarked slots alone
// count the empty ones too, the free slots already on the free stack: after
// a cycle that freed many, the next one took room for them twice over, and
// the free stack grew, copied whole within one step.
struct SweepStart {
    size_t dead = 0;
    int32_t tearDowns = 0;
};
SweepStart CountSweepStart(const GCState& s) {
    SweepStart count;
    size_t unmarked = 0;
    ForEachUnmarkedWord(s, [&](int32_t, uint32_t marked, uint32_t candidates) {
        unmarked += static_cast<size_t>(32 - BitCount(marked));
        count.tearDowns += BitCount(candidates);
    });
    const size_t marked = MarkedInRange(s);
    const size_t live = static_cast<size_t>(std::max(s.live, 0));
    count.dead = std::min(unmarked, live > marked ? live - marked : 0);
    return count;
}

// The sweep's first part, in the step that finishes the marking. A dead
// object whose freedAtOnce bit is set (instances, weak references and their
// targets, the engine's own kinds) may be listed in a table that finds it
// without a strong reference: an object's instance list, the collision tree,
// an id map, a weak reference. Those are torn down here (PreFree takes them
// out of every such table) before the mutator runs again. Then no dead object
// can be reached any more (only strong references lead to the rest, all from
// other dead objects), and ContinueSweep frees them all within the budget, in
// this and the next steps. Only the bitmaps are read here, a word of 32 slots
// at a time, and only the objects torn down are touched. Between the steps of
// the sweep the cycle stays open: no new object takes a slot of the range,
// and no other cycle starts (its remembered sets could still list a dead
// object, whose targets may already be freed).
void BeginSweep(GCState& s, int c, const SweepStart& count) {
    GCGeneration& gen = s.generations[c];
    gen.freed = 0;
    s.sweepDead.clear();
    s.sweepNext = s.rangeStart;
    s.sweeping = true;
    s.deferArrayFrees = !s.threadedRelease;
    // Room up front for every object that may be dead: growing these lists
    // as the sweep goes would copy all of them inside one of its steps.
    ReserveGrowing(s.freeStack, s.freeStack.size() + count.dead);
    if (s.threadedRelease) ReserveGrowing(s.sweepDead, count.dead);
    else ReserveGrowing(s.deferredArrays, s.deferredArrays.size() + count.dead);
    // The with-list is filled without the tables' insertion call
    // (GC_NoteLinked): a marked instance on it loses its mark here, so that
    // it is torn down now like any other listed one.
    bool relinked = false;
    for (CInstance* listed = Value_State().withList.head; listed != nullptr;) {
        if (listed->m_flags & OBJECT_FLAG_UNLINKED) {
            GC_ClearUnlinked(listed);
            relinked = true;
        }
        CInstance* next = listed->m_links[2].next;  // the iteration list's link
        listed = next != listed ? next : nullptr;
    }
    if (count.tearDowns == 0 && !relinked) return;
    ForEachUnmarkedWord(s, [&s, c](int32_t base, uint32_t, uint32_t candidates) {
        while (candidates != 0) {
            const int32_t index = base + __builtin_ctz(candidates);
            candidates &= candidates - 1;
            ZMObjectBase* obj = s.table[static_cast<size_t>(index)];
            if (!obj || obj->m_GCgen > c) continue;
            obj->PreFree();
            obj->m_flags |= OBJECT_FLAG_TORN_DOWN;
        }
    });
}

// Frees the dead objects of the range from where the last step stopped, up
// to the end of the range (true) or until the clock passes `deadline`
// (false; INT64_MAX: no limit). Each free is a few cache misses: the clock
// is read every 16 of them (and every 1,024 slots passed), and the sweep
// stops where the next 16, taking as long as the last, would end past the
// deadline.
bool ContinueSweep(GCState& s, int c, int64_t deadline) {
    int64_t lastRead = deadline != INT64_MAX ? Timing_GetTimeUs() : 0;
    int32_t freed = 0;
    int32_t passed = 0;
    const int32_t end = std::min(s.rangeEnd, static_cast<int32_t>(s.table.size()));
    const bool freeHere = !s.thread.running.load(std::memory_order_relaxed);
    while (s.sweepNext < end) {
        if (deadline != INT64_MAX && (freed >= 16 || passed >= 1024)) {
            freed = passed = 0;
            const int64_t now = Timing_GetTimeUs();
            if (now > deadline - (now - lastRead)) return false;
            lastRead = now;
        }
        const int32_t i = s.sweepNext;
        if ((i & 31) == 0 && i + 32 <= end && s.bitmap[static_cast<size_t>(i) >> 5] == ~0u) {
            s.sweepNext += 32;
            passed += 32;
            continue;
        }
        ++s.sweepNext;
        ++passed;
        ZMObjectBase* obj = s.table[static_cast<size_t>(i)];
        if (!obj || BitSet(s, i) || obj->m_GCgen > c) continue;
        FreeDead(s, obj, i, s.sweepDead, freeHere);
        ++freed;
    }
    return true;
}

// Once every dead object of a main-thread sweep has released its values,
// the array records whose wrappers it freed are released, up to the last
// (true) or until the clock passes `deadline` (false; INT64_MAX: no limit),
// the rest in the next steps: each is two frees, and a sweep of many arrays
// queues tens of thousands. The clock is read every 16 of them, as in the
// sweep.
bool FreeDeferredArrays(GCState& s, int64_t deadline) {
    s.deferArrayFrees = false;
    int64_t lastRead = deadline != INT64_MAX ? Timing_GetTimeUs() : 0;
    int32_t freed = 0;
    while (!s.deferredArrays.empty()) {
        if (deadline != INT64_MAX && freed >= 16) {
            freed = 0;
            const int64_t now = Timing_GetTimeUs();
            if (now > deadline - (now - lastRead)) return false;
            lastRead = now;
        }
        GC_FreeArrayRecord(s.deferredArrays.back());
        s.deferredArrays.pop_back();
        ++freed;
    }
    return true;
}

// Ends the sweep: the dead objects go to the collector thread in one batch.
void EndSweep(GCState& s) {
    s.sweeping = false;
    if (s.threadedRelease) {
        if (!s.sweepDead.empty() || s.sweptFreeHead != nullptr) {
            s.thread.dead.swap(s.sweepDead);
            s.sweepDead.clear();
            GC_HandOverSweptFree(s);
            GC_PostBatch();
        } else {
            s.thread.collectionTimeUs = 0;
        }
    }
}

// The compaction opens first (it finishes one still open), then the
// remembered sets move up: a union of two large ones goes on with the
// compaction in the next steps. Both are whole in a forced collection, else
// go on from here within the step's budget and in the next steps
// (GC_Update), which start no new cycle until they are done.
void Promote(int c, bool forced, int64_t deadline) {
    GC_BeginCompaction(c);
    GC_BeginSetMoves(c, !forced && GC_State().compaction.open);
    GC_ContinueCompaction(forced ? INT64_MAX : deadline);
}

void UpdateStatistics(GCState& s, int c, int64_t stepUs) {
    GCGeneration& gen = s.generations[c];
    const int64_t frame = s.gcFrame;
    if (gen.lastFrame == -1) {
        gen.refFreed = gen.freed;
        gen.refTouched = s.touched;
        gen.refGeneration = c;
    } else if (gen.lastFrame + 1 < frame) {
        gen.refGeneration = c;
        for (int k = c + 1; k < GC_NUM_GENERATIONS; ++k) {
            if (s.generations[k].lastFrame <= gen.lastFrame) continue;
            gen.refTouched = s.touched;
            gen.refRatio = s.touched ? static_cast<float>(gen.freed) / static_cast<float>(s.touched) : 4096.0f;
            gen.prevMaxAge = gen.maxAge;
            gen.refGeneration = k;
        }
    }
    gen.maxAge = s.cycleMaxAge;
    gen.lastFrame = frame;
    gen.touched = s.touched;
    gen.durationUs += stepUs;
}

void ScheduleNext(GCState& s, int c) {
    GCGeneration& gen = s.generations[c];
    auto escalate = [&] {
        int next = c + 1;
        if (next >= 4) {
            next = 3;
            s.generations[3].refTouched = s.generations[3].touched;
        }
        s.scheduled = next;
    };
    if (gen.refTouched == 0 || !(gen.touched > 200 || gen.durationUs > 500)) {
        s.scheduled = 0;
        return;
    }
    const int32_t refSurvivors = gen.refTouched - gen.refFreed;
    if (refSurvivors > 0 &&
        static_cast<double>(gen.touched - gen.freed) / static_cast<double>(refSurvivors) > 2.0) {
        escalate();
        return;
    }
    if (c < 3 && gen.touched > 0) {
        const float r = gen.refRatio;
        if (r == 0.0f) {
            escalate();
            return;
        }
        if (r > 0.0f) {
            const float x = static_cast<float>(gen.freed) / static_cast<float>(gen.touched);
            gen.refRatio = r * 1.1f;
            if (x < 4.0f && x / r < 0.5f) {
                escalate();
                return;
            }
        }
    }
    if (c == 1 || c == 2) {
        const int64_t younger = s.generations[c - 1].durationUs;
        if (younger > 0 && static_cast<double>(gen.durationUs) / static_cast<double>(younger) > 2.0) {
            escalate();
            return;
        }
    }
    s.scheduled = 0;
}

// The budget of a frame's step. The target frame time, unless the mutator
// keeps allocating so much between frames' steps that, at the pace of the
// last cycles, the open cycle would not end before the credit runs out and
// a collection at a safe point finishes it inside an event. The pace is the
// smaller of what the last two frames allocated: one frame's burst (a room's
// or a save's objects made at once) leaves most of the credit, and taking it
// as the pace made the next step take milliseconds of marking at once; two
// frames in a row that allocate much are the mutator's pace, and the steps
// from the second on keep up with it. The cycle is taken to last as long
// per slot of its collected range as the last ones did (its range is fixed
// when it begins; more garbage makes it wider), and the step takes the
// share of that time the allocation is of the credit, twice over, so the
// cycle ends by about half the credit; at most kPaceMostTimes the target
// frame time.
constexpr double kPaceMargin = 2.0;
constexpr int64_t kPaceMostTimes = 64;
int64_t StepBudget(GCState& s) {
    const int64_t target = s.targetFrameTimeUs;
    const int64_t credit = g_GCInFrameCredit;
    const int64_t sinceLast = std::max<int64_t>(std::min(s.creditAtStep - credit, s.creditReset), 0);
    const int64_t allocated = std::min(sinceLast, s.allocatedBeforeStep);
    s.creditAtStep = credit;
    s.allocatedBeforeStep = sinceLast;
    if (target <= 0 || allocated <= 0 || s.cycleUsPerSlot <= 0.0) return target;
    const double share = static_cast<double>(allocated) / static_cast<double>(s.creditReset);
    const double cycleUs = s.cycleUsPerSlot * static_cast<double>(s.rangeEnd - s.rangeStart);
    const double paced = kPaceMargin * share * cycleUs;
    if (paced <= static_cast<double>(target)) return target;
    return std::min(static_cast<int64_t>(paced), target * kPaceMostTimes);
}

// What a completed cycle took per slot of its range sets the pace; one that
// took less (finished whole at a safe point, or with less to do per slot)
// lowers it by a quarter at most. A cycle of fewer than kPaceLeastSlots
// slots sets nothing: its time is mostly the steps' own overhead.
constexpr int32_t kPaceLeastSlots = 1024;
void NotePace(GCState& s, int64_t durationUs) {
    const int32_t slots = s.rangeEnd - s.rangeStart;
    if (slots < kPaceLeastSlots) return;
    const double perSlot = static_cast<double>(durationUs) / static_cast<double>(slots);
    s.cycleUsPerSlot = std::max(perSlot, s.cycleUsPerSlot * 0.75);
}

}  // namespace

// A tear-down's time (an instance's on a slow machine) until one was timed,
// and the fewest tear-downs whose time is taken as the rate.
constexpr int64_t kTearDownNs = 250;
constexpr int32_t kTimedTearDowns = 64;

void GCGreyList::NextSegment() {
    if (used_ == segments_.size()) segments_.push_back(std::make_unique_for_overwrite<GCGreyEntry[]>(kSegment));
    tail_ = segments_[used_].get();
    tailEnd_ = tail_ + kSegment;
    ++used_;
    tailBase_ = used_ << kShift;
}

void GCGreyList::Reserve(size_t entries) {
    const size_t segments = (entries + kSegment - 1) >> kShift;
    segments_.reserve(segments);
    while (segments_.size() < segments) segments_.push_back(std::make_unique_for_overwrite<GCGreyEntry[]>(kSegment));
}

void GCGreyList::DropFront(size_t segments) {
    if (segments >= used_) {
        // Every entry is dropped: the tail's segment was full. The entries
        // pushed next go on counting from those.
        const size_t dropped = dropped_ + size();
        clear();
        dropped_ = dropped;
        return;
    }
    std::rotate(segments_.begin(), segments_.begin() + static_cast<std::ptrdiff_t>(segments),
                segments_.begin() + static_cast<std::ptrdiff_t>(used_));
    used_ -= segments;
    tailBase_ -= segments << kShift;
    dropped_ += segments << kShift;
}

constexpr int kEngineRoots = 3;

void GC_CollectionStep(int c, bool forced) {
    GCState& s = GC_State();
    // Dispose methods and the dispose hook run scripts inside the step: their
    // safe points must not start a collection of their own.
    struct Busy {
        GCState& s;
        bool was;
        explicit Busy(GCState& state) : s(state), was(state.inFrameCollecting) { s.inFrameCollecting = true; }
        ~Busy() { s.inFrameCollecting = was; }
    } busy(s);
    // The budget covers the step's own bookkeeping too.
    const int64_t start = Timing_GetTimeUs();
    // 1-2.
    if (!s.cycleOpen) {
        if (c < 0 || c >= GC_NUM_GENERATIONS) return;
        ResizeBitmap(s, true);
        StartCycle(s, c);
    } else {
        ResizeBitmap(s, false);
        DropMarkedEntries(s);
    }
    c = s.collecting;
    GCGeneration& gen = s.generations[c];
    // 3.
    const int64_t deadline = start + (forced ? s.targetFrameTimeUs : StepBudget(s));
    gen.roots.clear();
    {
        ZMObjectBase* roots[kEngineRoots] = {};
        const int n = std::clamp(CurrentRoom_Provider().EngineRoots(roots), 0, kEngineRoots);
        for (int i = 0; i < n; ++i)
            if (roots[i]) gen.roots.push_back(roots[i]);
    }
    for (ZMObjectBase* root : gen.roots) GC_PushGrey(root, true, nullptr);
    // 4.
    if (s.previousLive >= 0)
        s.quota = static_cast<float>(std::max(s.live - s.previousLive, 0)) * 3.0f * 0.02f + 0.98f * s.quota;
    s.previousLive = s.live;
    // A dispose pass left off in the last step goes on first, on the marks
    // it began with: only its own methods' scripts can have made an
    // unreachable object reachable since, and a pass that calls one ends the
    // cycle without a sweep. Its methods run with every generation's objects
    // marked through, as at the sweep start; the mutator between its steps
    // with the collected generations' only.
    const int64_t disposeDeadline = forced || s.targetFrameTimeUs <= 0 ? INT64_MAX : deadline;
    auto dispose = [&]() {
        s.generationLimit = 5;
        const DisposeResult result = DisposePass(s, c, disposeDeadline);
        if (result == DisposeResult::Pending) {
            s.generationLimit = c;
            gen.durationUs += Timing_GetTimeUs() - start;
        } else if (result == DisposeResult::Called) {
            CloseCycle(s);
        }
        return result;
    };
    bool passEnded = false;
    if (s.disposing) {
        if (dispose() != DisposeResult::None) return;
        s.generationLimit = c;
        passEnded = true;
    }
    // 5.
    if (!MarkWithinBudget(s, forced, start, deadline)) return;
    if (!s.sweeping) {
        // Marking that ends too late for the start of the sweep to end by
        // the deadline leaves the sweep to the next step (once per cycle, and
        // once more in the step where a dispose pass ends), which first marks
        // what the mutator queued meanwhile. The start is taken to last as
        // long as the last timed one of this generation besides its
        // tear-downs, and as many tear-downs as are due now at the last timed
        // rate (kTearDownNs before one was timed).
        const bool timed = !forced && s.targetFrameTimeUs > 0;
        const int64_t marked = timed ? Timing_GetTimeUs() : 0;
        const SweepStart count = CountSweepStart(s);
        const int64_t tearDownNs = s.tearDownNs > 0 ? s.tearDownNs : kTearDownNs;
        const int64_t expectedUs = s.sweepStartUs[c] + count.tearDowns * tearDownNs / 1000;
        auto deferSweep = [&]() {
            if (!timed) return false;
            const int64_t now = Timing_GetTimeUs();
            if (now <= deadline - expectedUs) return false;
            s.sweepDeferred = true;
            gen.durationUs += now - start;
            return true;
        };
        if ((!s.sweepDeferred || passEnded) && deferSweep()) return;
        // 6.
        if (s.threadedRelease) {
            GCThreadState& t = s.thread;
            const bool busy = t.running.load() && t.done.load(std::memory_order_acquire) < t.posted.load();
            if (busy && !forced) {
                gen.durationUs += Timing_GetTimeUs() - start;
                return;
            }
            GC_WaitForThread();
        }
        // 7.
        s.threadedRelease = s.threadedReleaseSetting;
        s.generationLimit = 5;
        // 8. A pass that does not fit goes on in the next steps; one that
        // ends here leaves the sweep to the next step when its start no
        // longer fits.
        if (!s.disposeDone) {
            if (dispose() != DisposeResult::None) return;
            if (DisposeMethodsNamed() && deferSweep()) {
                s.generationLimit = c;
                return;
            }
        }
        // 9.
        const int64_t tearDownsFrom = timed ? Timing_GetTimeUs() : 0;
        BeginSweep(s, c, count);
        if (timed) {
            const int64_t now = Timing_GetTimeUs();
            s.sweepStartUs[c] = std::max<int64_t>(tearDownsFrom - marked, 0);
            if (count.tearDowns >= kTimedTearDowns)
                s.tearDownNs = std::max<int64_t>((now - tearDownsFrom) * 1000 / count.tearDowns, 1);
        }
    }
    // 10. The rest of the sweep within the budget, and on in the next steps.
    const int64_t sweepDeadline = forced || s.targetFrameTimeUs <= 0 ? INT64_MAX : deadline;
    if (!ContinueSweep(s, c, sweepDeadline) || !FreeDeferredArrays(s, sweepDeadline)) {
        gen.durationUs += Timing_GetTimeUs() - start;
        return;
    }
    EndSweep(s);
    // 11.
    if (c >= 2) Promote(c, forced || s.targetFrameTimeUs <= 0, deadline);
    // 12-13.
    UpdateStatistics(s, c, Timing_GetTimeUs() - start);
    NotePace(s, gen.durationUs);
    CloseCycle(s);
    s.statsValid = true;
    GC_ResetInFrameCredit(s);
}

void GC_PushIfWaiting(ZMObjectBase* obj) {
    GCState& s = GC_State();
    if (!s.cycleOpen || !obj) return;
    for (size_t i = s.rememberedNext; i < s.remembered.size(); ++i) {
        if (s.remembered[i] != obj) continue;
        s.remembered[i] = nullptr;
        GC_PushGrey(obj, true, nullptr);
        return;
    }
}

void GC_PushWaiting() {
    GCState& s = GC_State();
    if (s.cycleOpen) PushRemembered(s, SIZE_MAX);
}

void GC_Update(int generation) {
    GCState& s = GC_State();
    // The compaction of the last cycle goes on first: whole when this step is
    // forced, else within the budget, and a step that ends it starts nothing
    // else. The statistics stay those of the cycle it closes.
    if (s.compaction.open) {
        if (s.requested || generation >= 0) {
            GC_ContinueCompaction(INT64_MAX);
        } else {
            if (!s.automatic) return;
            GC_ContinueCompaction(s.targetFrameTimeUs > 0 ? Timing_GetTimeUs() + s.targetFrameTimeUs : INT64_MAX);
            return;
        }
    }
    s.statsValid = false;
    if (!s.automatic && !s.requested) return;
    bool forced = false;
    if (s.requested || generation >= 0) {
        // A sweep in progress is finished, with the rest of its cycle, before
        // another cycle starts.
        if (s.sweeping) {
            const int swept = s.collecting;
            GC_CollectionStep(swept, true);
            s.generationCollected = swept;
            ScheduleNext(s, swept);
            ++s.gcFrame;
            GC_ContinueCompaction(INT64_MAX);
        }
        if (s.cycleOpen) CloseCycle(s);
        forced = true;
    }
    s.requested = false;
    int c = s.collecting;
    if (!s.cycleOpen) {
        c = generation >= 0 ? generation : s.scheduled;
        if (c < 0 || c >= GC_NUM_GENERATIONS) return;
        s.scheduled = c;
        ShrinkYoungerSets(s, c);
    }
    GC_CollectionStep(c, forced);
    if (s.cycleOpen) return;
    s.generationCollected = c;
    ScheduleNext(s, c);
    ++s.gcFrame;
}

void GC_CollectInFrame() {
    GCState& s = GC_State();
    if (s.compaction.open) GC_ContinueCompaction(INT64_MAX);
    s.statsValid = false;
    // An open cycle is finished rather than begun again: what the event
    // stored meanwhile went through the barrier, and the stacks are read now.
    int c = s.collecting;
    if (!s.cycleOpen) {
        c = std::clamp(s.scheduled, 0, GC_NUM_GENERATIONS - 1);
        s.scheduled = c;
        ShrinkYoungerSets(s, c);
        ResizeBitmap(s, true);
        StartCycle(s, c);
    }
    // Once the marking is done nothing in the range is unmarked and still
    // reachable: a sweep in progress only finishes, and a stale stack word
    // must not bring back an object it has still to free.
    if (!s.sweeping) GC_PushSafePointRoots();
    GC_CollectionStep(c, true);
    if (s.cycleOpen) return;
    s.generationCollected = c;
    ScheduleNext(s, c);
    ++s.gcFrame;
}

namespace {

// Room for `n` elements in a list, with the pages of any room it takes
// written once here: pushed into first inside a step, each fresh page waits
// on the system (which now and then takes hundreds of microseconds for one).
template <typename T>
void ReserveTouched(std::vector<T>& list, size_t n) {
    if (n <= list.capacity()) return;
    const size_t size = list.size();
    list.reserve(n);
    list.resize(list.capacity());
    list.resize(size);
}

}  // namespace

void GC_ReserveCycleLists(size_t extraObjects) {
    GCState& s = GC_State();
    // A sweep reserves for the objects its marking left unmarked, and the
    // free slots besides: bounded by the slot table, twice for the free
    // slots.
    const size_t slots = s.table.size() + extraObjects;
    ReserveTouched(s.remembered, slots);
    ReserveTouched(s.sweepDead, slots);
    ReserveTouched(s.deferredArrays, s.deferredArrays.size() + slots);
    ReserveTouched(s.freeStack, s.table.size() + slots);
    ReserveTouched(s.movingList, slots);
    s.grey.Reserve(slots);
    // A generation's first collection lists the engine's roots (three at most).
    for (GCGeneration& gen : s.generations) gen.roots.reserve(kEngineRoots);
    // The thread's list only while no batch is with it (the sweep's list and
    // it trade their storage at each handover).
    if (s.thread.done.load(std::memory_order_acquire) == s.thread.posted.load(std::memory_order_acquire))
        ReserveTouched(s.thread.dead, slots);
}

void GC_CollectAll() {
    GCState& s = GC_State();
    if (s.headless) return;
    const bool automatic = s.automatic;
    s.automatic = true;
    GC_Update(GC_NUM_GENERATIONS - 1);
    s.automatic = automatic;
    GC_WaitForThread();
}

GCStats GC_GetStats() {
    GCState& s = GC_State();
    GCStats stats{};
    stats.valid = s.statsValid;
    stats.generationCollected = s.generationCollected;
    stats.gcFrame = s.gcFrame;
    if (s.statsValid && s.generationCollected >= 0 && s.generationCollected < GC_NUM_GENERATIONS) {
        const GCGeneration& g = s.generations[s.generationCollected];
        stats.touched = g.touched;
        stats.freed = g.freed;
        stats.durationUs = g.durationUs;
    }
    stats.threadCollectionUs = s.thread.collectionTimeUs.load();
    return stats;
}

GCGenerationInfo GC_GetGenerationInfo(int generation) {
    const GCGeneration& g = GC_State().generations[std::clamp(generation, 0, GC_NUM_GENERATIONS - 1)];
    return GCGenerationInfo{g.touched, g.freed, g.refTouched, g.refFreed, g.refRatio, g.lastFrame, g.durationUs};
}

void GC_CountGenerations(int32_t counts[GC_NUM_GENERATIONS]) {
    GCState& s = GC_State();
    for (int g = 0; g < GC_NUM_GENERATIONS; ++g) counts[g] = 0;
    int32_t seen = 0;
    for (size_t i = 0; i < s.table.size() && seen < s.live; ++i) {
        ZMObjectBase* obj = s.table[i];
        if (!obj) continue;
        ++seen;
        if (obj->m_GCgen >= 0 && obj->m_GCgen < GC_NUM_GENERATIONS) ++counts[obj->m_GCgen];
    }
}
