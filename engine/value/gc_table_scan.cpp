// Marking of variable maps and container member sets, large ones in slices
// across steps, and the cursor of a scan kept right as its table changes.
#include <algorithm>
#include <cstdint>

#include "engine/memory/hash_map.h"
#include "engine/value/gc_internal.h"
#include "engine/value/object_base.h"

namespace {

// What an entry of each table kind holds and how it is marked: a variable
// map's entry points at a value slot, a member set's at an object.
struct VariableEntries {
    using Map = CVarMap;
    static const Map* Of(const ZMObjectBase* holder) { return holder->m_yyvarsMap; }
    static void Mark(const Map::Element& e, ZMObjectBase* holder) { GC_MarkIfReference(e.v, holder); }
};
struct MemberEntries {
    using Map = CObjectSet;
    static const Map* Of(const ZMObjectBase* holder) {
        return static_cast<const GCObjectContainer*>(holder)->m_objects;
    }
    static void Mark(const Map::Element& e, ZMObjectBase* holder) { GC_PushGrey(e.v, false, holder); }
};

// Marks the entries [from, to) of the table in table order; returns the
// entries held. Each points at memory of its own (a value slot, an object),
// so a long walk is a cache miss an entry: in a table of more than
// kPrefetchAhead entries what the first kPrefetchAhead entries point at is
// asked for up front, then that of the entry kPrefetchAhead on as each is
// marked. (An empty entry's pointer may be stale or null; a prefetch of it
// reads nothing the walk relies on.)
constexpr int32_t kPrefetchAhead = 64;
template <typename Entries>
int32_t MarkEntries(const typename Entries::Map& map, ZMObjectBase* holder, int32_t from, int32_t to) {
    const typename Entries::Map::Element* entries = map.Entries();
    int32_t held = 0;
    if (map.Capacity() <= kPrefetchAhead) {
        for (int32_t i = from; i < to; ++i) {
            if (entries[i].hash == 0) continue;
            ++held;
            Entries::Mark(entries[i], holder);
        }
        return held;
    }
    for (int32_t i = from; i < std::min(from + kPrefetchAhead, to); ++i) __builtin_prefetch(entries[i].v);
    for (int32_t i = from; i < to; ++i) {
        if (i + kPrefetchAhead < to) __builtin_prefetch(entries[i + kPrefetchAhead].v);
        if (entries[i].hash == 0) continue;
        ++held;
        Entries::Mark(entries[i], holder);
    }
    return held;
}

template <typename Entries>
void MarkWholeOrBegin(GCState& s, ZMObjectBase* holder, GCTable table) {
    const typename Entries::Map* map = Entries::Of(holder);
    if (!map || map->Count() == 0) return;
    const int32_t capacity = map->Capacity();
    if (capacity <= GC_TABLE_SLICE) {
        s.lastTableWork += MarkEntries<Entries>(*map, holder, 0, capacity);
        return;
    }
    s.tableScans.push_back(GCTableScan{holder, 0, capacity, table});
    holder->m_flags |= OBJECT_FLAG_TABLE_SCAN;
}

// The next slice of the scan; true when it was the last.
template <typename Entries>
bool MarkSlice(GCTableScan& scan, int32_t* work) {
    const typename Entries::Map* map = Entries::Of(scan.holder);
    if (!map) return true;
    const int32_t capacity = map->Capacity();
    // Every change of the table is reported; a capacity other than the one
    // the cursor counts in is taken as a rebuild all the same.
    if (capacity != scan.capacity) {
        scan.capacity = capacity;
        scan.next = 0;
    }
    const int32_t end = capacity - scan.next > GC_TABLE_SLICE ? scan.next + GC_TABLE_SLICE : capacity;
    *work += MarkEntries<Entries>(*map, scan.holder, scan.next, end);
    scan.next = end;
    return end >= capacity;
}

bool HolderScanned(const GCState& s, const ZMObjectBase* holder) {
    return std::any_of(s.tableScans.begin(), s.tableScans.end(),
                       [holder](const GCTableScan& scan) { return scan.holder == holder; });
}

// A key added to a table under scan. Without growth, Robin Hood placement
// moves entries forward, each to a later index of the run of full entries it
// was in, except those carried past the last index, which wrap into the run
// beginning at index 0: those of them now before the cursor are marked here.
// A grown table starts its scan again.
template <typename Entries>
void AfterInsertion(GCTableScan& scan) {
    const typename Entries::Map* map = Entries::Of(scan.holder);
    if (!map) return;
    const int32_t capacity = map->Capacity();
    if (capacity != scan.capacity) {
        scan.capacity = capacity;
        scan.next = 0;
        return;
    }
    const typename Entries::Map::Element* entries = map->Entries();
    if (entries[capacity - 1].hash == 0) return;  // no entry was carried past the last index
    for (int32_t i = 0; i < scan.next && entries[i].hash != 0; ++i) Entries::Mark(entries[i], scan.holder);
}

}  // namespace

void GC_MarkTable(GCState& s, ZMObjectBase* holder, GCTable table) {
    if (table == GCTable::Variables) {
        MarkWholeOrBegin<VariableEntries>(s, holder, table);
    } else {
        MarkWholeOrBegin<MemberEntries>(s, holder, table);
    }
}

int32_t GC_ContinueTableScan() {
    GCState& s = GC_State();
    GCTableScan& scan = s.tableScans.back();
    int32_t work = 1;
    const bool last = scan.table == GCTable::Variables ? MarkSlice<VariableEntries>(scan, &work)
                                                       : MarkSlice<MemberEntries>(scan, &work);
    if (last) {
        ZMObjectBase* holder = scan.holder;
        s.tableScans.pop_back();
        if (!HolderScanned(s, holder)) holder->m_flags &= ~OBJECT_FLAG_TABLE_SCAN;
    }
    return work;
}

void GC_ResetTableScans(GCState& s) {
    for (const GCTableScan& scan : s.tableScans) scan.holder->m_flags &= ~OBJECT_FLAG_TABLE_SCAN;
    s.tableScans.clear();
}

void GC_EndTableScans(ZMObjectBase* holder) {
    GCState& s = GC_State();
    std::erase_if(s.tableScans, [holder](const GCTableScan& scan) { return scan.holder == holder; });
    holder->m_flags &= ~OBJECT_FLAG_TABLE_SCAN;
}

void GC_TableChangedUnderScan(ZMObjectBase* holder, GCTable table, GCTableChange change) {
    GCState& s = GC_State();
    if (change == GCTableChange::Dropped) {
        // The values it held are released with it.
        std::erase_if(s.tableScans, [holder, table](const GCTableScan& scan) {
            return scan.holder == holder && scan.table == table;
        });
    }
    for (GCTableScan& scan : s.tableScans) {
        if (scan.holder != holder || scan.table != table) continue;
        switch (change) {
            case GCTableChange::Inserted:
                if (table == GCTable::Variables) {
                    AfterInsertion<VariableEntries>(scan);
                } else {
                    AfterInsertion<MemberEntries>(scan);
                }
                break;
            case GCTableChange::Removed:
                // A removal shifts each entry after it, up to the end of its
                // run, back by one index: the entry at the cursor may now be
                // the one before it.
                if (scan.next > 0) --scan.next;
                break;
            case GCTableChange::Rebuilt:
                scan.next = 0;
                break;
            case GCTableChange::Dropped:
                break;
        }
    }
    if (!HolderScanned(s, holder)) holder->m_flags &= ~OBJECT_FLAG_TABLE_SCAN;
}
