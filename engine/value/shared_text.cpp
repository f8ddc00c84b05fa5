// Shared records of short texts: a per-thread table of records in sets of
// four, found by a hash of the text and checked byte for byte before reuse;
// a set keeps its four most recently asked texts. The sets are many enough
// that the beginnings of a line typed out, asked in turn, do not push each
// other out.
#include "engine/value/shared_text.h"

#include <cstdint>
#include <cstring>

#include "engine/memory/hash.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/value.h"

namespace {

constexpr size_t kWays = 4;
constexpr size_t kSetCount = 512;  // a power of two
constexpr size_t kSlotCount = kWays * kSetCount;

struct Slot {
    RefString* record;
    uint32_t hash;
};

// The calling thread's slots, made on first use; a record in a slot holds one
// count for the table, so no holder of it ever sees it as its own alone (an
// append in place needs that) while it stays in the table.
struct Table {
    Slot* slots = nullptr;

    ~Table() { Clear(); }
    void Clear() {
        if (!slots) return;
        for (size_t i = 0; i < kSlotCount; ++i) RefString::Release(slots[i].record);
        MemoryManager::Free(slots);
        slots = nullptr;
    }
};
thread_local Table t_table;

// True when the record holds exactly these bytes, as a record the table made
// does unless outside code handed its bytes wrote into them.
bool Holds(const RefString* record, const char* text, size_t length) {
    return record->m_text && record->m_size >= 0 && size_t(record->m_size) == length &&
           record->Length() == length && std::memcmp(record->m_text, text, length) == 0;
}

}  // namespace

RefString* SharedText_Record(const char* text, size_t length) {
    return SharedText_RecordUpTo(text, length, SHARED_TEXT_MAX);
}

RefString* SharedText_RecordUpTo(const char* text, size_t length, size_t most) {
    if (length > most) return RefString::CreateWithLength(text, length);
    Table& table = t_table;
    if (!table.slots) {
        table.slots = static_cast<Slot*>(MemoryManager::Alloc(sizeof(Slot) * kSlotCount, VANTOR_HERE, true));
        if (!table.slots) return RefString::CreateWithLength(text, length);
    }
    const uint32_t hash = MurmurHash3_x86_32(text, length, 0);
    // The set's ways run from the most recently asked text to the least.
    Slot* set = table.slots + (hash & (kSetCount - 1)) * kWays;
    for (size_t way = 0; way < kWays; ++way) {
        RefString* kept = set[way].record;
        if (kept && set[way].hash == hash && Holds(kept, text, length)) {
            for (size_t i = way; i > 0; --i) set[i] = set[i - 1];
            set[0] = Slot{kept, hash};
            kept->AddRef();
            return kept;
        }
    }
    RefString* made = RefString::CreateWithLength(text, length);
    if (!made) return nullptr;
    made->AddRef();
    RefString* replaced = set[kWays - 1].record;
    for (size_t i = kWays - 1; i > 0; --i) set[i] = set[i - 1];
    set[0] = Slot{made, hash};
    RefString::Release(replaced);
    return made;
}

void SharedText_Clear() { t_table.Clear(); }
