// Collections at safe points: the credit that makes one due, the root
// scanners and value ranges native code registers, and the conservative
// scan of the main thread's stack.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/value/gc_internal.h"
#include "platform/thread/stack_scan.h"

namespace {

constexpr int64_t kCreditOff = INT64_C(1) << 62;

// The stack's words that may be addresses of collector memory: aligned and
// above the first pages (small numbers, flags and counts are most words).
void KeepWord(uintptr_t word, void* user) {
    if (word < 0x10000 || (word & 7) != 0) return;
    static_cast<std::vector<uintptr_t>*>(user)->push_back(word);
}

// An open-addressing set of the kept words, probed once per object of the
// collected range (the words are few, the objects many).
class WordSet {
public:
    explicit WordSet(const std::vector<uintptr_t>& words) {
        size_t capacity = 16;
        while (capacity < words.size() * 2) capacity <<= 1;
        m_mask = capacity - 1;
        m_slots.assign(capacity, 0);
        for (uintptr_t w : words) {
            size_t i = Hash(w) & m_mask;
            while (m_slots[i] != 0 && m_slots[i] != w) i = (i + 1) & m_mask;
            m_slots[i] = w;
        }
    }
    bool Has(uintptr_t w) const {
        size_t i = Hash(w) & m_mask;
        while (m_slots[i] != 0) {
            if (m_slots[i] == w) return true;
            i = (i + 1) & m_mask;
        }
        return false;
    }

private:
    static size_t Hash(uintptr_t w) { return static_cast<size_t>((w >> 3) * UINT64_C(0x9E3779B97F4A7C15) >> 20); }
    std::vector<uintptr_t> m_slots;
    size_t m_mask = 0;
};

// Objects outside the collected range, or older than the collected
// generation, are not freed by this cycle, and what they point at is known
// to it through the barrier and the remembered sets: only the range is
// matched against the stack.
void PushStackRoots(GCState& s) {
    std::vector<uintptr_t>& words = s.stackWords;
    words.clear();
    if (!NativeStack_Scan(&KeepWord, &words) || words.empty()) return;
    const WordSet set(words);
    const int32_t end = std::min(s.rangeEnd, static_cast<int32_t>(s.table.size()));
    // An object is read only when the stack holds it (or it is an array
    // wrapper, whose array the stack may hold instead): the range is most
    // of the young objects, and each read of one is a likely cache miss.
    for (int32_t i = std::max(s.rangeStart, 0); i < end; ++i) {
        ZMObjectBase* obj = s.table[static_cast<size_t>(i)];
        if (!obj) continue;
        bool held = set.Has(reinterpret_cast<uintptr_t>(obj));
        const size_t word = static_cast<size_t>(i) >> 5;
        if (!held && word < s.arraySlots.size() && ((s.arraySlots[word] >> (i & 31)) & 1u) != 0) {
            const RefArray* array = static_cast<GCArrayThing*>(obj)->m_array;
            held = array && set.Has(reinterpret_cast<uintptr_t>(array));
        }
        if (held && obj->m_GCgen <= s.collecting) GC_PushGrey(obj, true, nullptr);
    }
}

}  // namespace

void GC_ResetInFrameCredit(GCState& s) {
    if (s.inFrameThreshold <= 0) {
        g_GCInFrameCredit = kCreditOff;
    } else {
        const int64_t live = static_cast<int64_t>(s.live) * GC_OBJECT_BYTES + s.markedArrayBytes;
        g_GCInFrameCredit = std::max(s.inFrameThreshold, live);
    }
    s.creditReset = s.creditAtStep = g_GCInFrameCredit;
}

void GC_SafePointCollect() {
    GCState& s = GC_State();
    // A dispose method called by the collection reaches safe points too.
    if (s.inFrameCollecting) return;
    if (!s.automatic || s.inFrameThreshold <= 0 || std::this_thread::get_id() != s.mainThread) {
        GC_ResetInFrameCredit(s);
        return;
    }
    // (A dispose method's script error may leave by an exception.)
    struct Collecting {
        GCState& s;
        explicit Collecting(GCState& state) : s(state) { s.inFrameCollecting = true; }
        ~Collecting() { s.inFrameCollecting = false; }
    } collecting(s);
    ++s.inFrameCollections;
    GC_CollectInFrame();
    // A cycle that ended in its dispose pass freed nothing yet: the next
    // collection is due after another threshold of growth.
    if (g_GCInFrameCredit < 0) GC_ResetInFrameCredit(s);
}

void GC_MakeInFrameCollectionDue() { g_GCInFrameCredit = -1; }

int64_t GC_InFrameCollections() { return GC_State().inFrameCollections; }

void GC_SetInFrameThreshold(int64_t bytes) {
    GCState& s = GC_State();
    s.inFrameThreshold = bytes < 0 ? 0 : bytes;
    GC_ResetInFrameCredit(s);
}

int64_t GC_GetInFrameThreshold() { return GC_State().inFrameThreshold; }

void GC_AddRootScanner(GCRootScanner scanner) {
    GCState& s = GC_State();
    if (!scanner || std::find(s.rootScanners.begin(), s.rootScanners.end(), scanner) != s.rootScanners.end()) return;
    s.rootScanners.push_back(scanner);
}

void GC_MarkRootValue(const RValue* value) {
    if (!value) return;
    switch (value->kind & KIND_MASK) {
        case VALUE_ARRAY:
            if (value->arr) GC_MarkRootObject(value->arr->m_wrapper);
            break;
        case VALUE_OBJECT:
        case VALUE_ACCESSOR:
            GC_MarkRootObject(value->obj);
            break;
        default:
            break;
    }
}

void GC_MarkRootObject(ZMObjectBase* obj) {
    if (!obj || !GC_State().cycleOpen) return;
    GC_PushGrey(obj, true, nullptr);
}

GCRootRange::GCRootRange(const RValue* first, size_t count) {
    GC_State().rootRanges.push_back(GCState::ValueRange{first, count, nullptr, nullptr, nullptr, this});
}

GCRootRange::GCRootRange(const std::vector<RValue>& values) {
    GC_State().rootRanges.push_back(GCState::ValueRange{nullptr, 0, &values, nullptr, nullptr, this});
}

GCRootRange::GCRootRange(RValue* const* first, const size_t* count) {
    GC_State().rootRanges.push_back(GCState::ValueRange{nullptr, 0, nullptr, first, count, this});
}

GCRootRange::~GCRootRange() {
    std::vector<GCState::ValueRange>& ranges = GC_State().rootRanges;
    // Scopes end in reverse order as a rule; a holder that outlives a later
    // one still takes out only its own entry.
    for (size_t i = ranges.size(); i-- > 0;)
        if (ranges[i].owner == this) {
            ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void GC_PushSafePointRoots() {
    GCState& s = GC_State();
    for (GCRootScanner scan : s.rootScanners) scan();
    for (const GCState::ValueRange& range : s.rootRanges) {
        const RValue* first = range.first;
        size_t count = range.count;
        if (range.values != nullptr) {
            first = range.values->data();
            count = range.values->size();
        } else if (range.firstAt != nullptr) {
            first = *range.firstAt;
            count = *range.countAt;
        }
        for (size_t i = 0; i < count; ++i) GC_MarkRootValue(&first[i]);
    }
    PushStackRoots(s);
}
