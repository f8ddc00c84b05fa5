// Shared records of short texts: a per-thread table of records in sets of
// four, found by a hash of the text and checked byte for byte before reuse;
// a set keeps its four most recently asked texts. The hash reads the text
// eight bytes at a time (a short text in one or two reads). The sets are many enough
// that the beginnings of a line typed out, asked in turn, do not push each
// other out, nor do a few thousand words and numbers a loop asks in turn.
#include "engine/value/shared_text.h"

#include <cstdint>
#include <cstring>

#include "engine/memory/memory_manager.h"
#include "engine/value/value.h"

namespace {

constexpr size_t kWays = 4;
constexpr size_t kSetCount = 2048;  // a power of two
constexpr size_t kSlotCount = kWays * kSetCount;

struct Slot {
    RefString* record;
    uint32_t hash;
};

// The calling thread's slots, made on first use; a record in a slot holds one
// count for the table, so no holder of it ever sees it as its own alone (an
// append in place needs that) while it stays in the table. A plain pointer,
// trivially destroyed, so it stays readable while the thread's thread-local
// objects are destroyed and after: a clear at the very end (a shut-down run
// from an exit handler) finds the table already emptied.
thread_local Slot* t_slots = nullptr;

void ClearSlots() {
    Slot* slots = t_slots;
    if (!slots) return;
    t_slots = nullptr;
    for (size_t i = 0; i < kSlotCount; ++i) RefString::Release(slots[i].record);
    MemoryManager::Free(slots);
}

// Empties the thread's table when the thread ends.
struct Closer {
    ~Closer() { ClearSlots(); }
};
// Made with the thread's table.
void EnsureCloser() { thread_local Closer closer; }

// True when the record holds exactly these bytes, as a record the table made
// does unless outside code handed its bytes wrote into them: its recorded
// length, with the terminator there and none before (RefString::Length).
bool Holds(const RefString* record, const char* text, size_t length) {
    const char* kept = record->m_text;
    return kept && record->m_size >= 0 && size_t(record->m_size) == length && kept[length] == '\0' &&
           (length == 0 || kept[length - 1] != '\0') && SharedText_SameBytes(kept, text, length);
}

// True when the table's count is the record's only one and its own text has
// room for `length` bytes: no holder can see it take another text.
bool HeldByTableAlone(const RefString* record, size_t length) {
    return record->m_refCount.load(std::memory_order_acquire) == 1 && record->m_text && record->m_size >= 0 &&
           size_t(record->m_capacity) >= length;
}

uint64_t Load64(const char* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof(word));
    return word;
}

uint32_t Load32(const char* at) {
    uint32_t word;
    std::memcpy(&word, at, sizeof(word));
    return word;
}

uint64_t Mix(uint64_t h, uint64_t word) {
    h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
}

}  // namespace

bool SharedText_SameBytes(const char* a, const char* b, size_t length) {
    if (length > 16) return std::memcmp(a, b, length) == 0;
    if (length >= 8)
        return ((Load64(a) ^ Load64(b)) | (Load64(a + length - 8) ^ Load64(b + length - 8))) == 0;
    if (length >= 4)
        return ((Load32(a) ^ Load32(b)) | (Load32(a + length - 4) ^ Load32(b + length - 4))) == 0;
    if (length == 0) return true;
    // One to three bytes: the first, the middle and the last cover them all.
    return a[0] == b[0] && a[length >> 1] == b[length >> 1] && a[length - 1] == b[length - 1];
}

uint32_t SharedText_Hash(const char* text, size_t length) {
    uint64_t h = 0x9E3779B97F4A7C15ull * (uint64_t(length) + 1);
    size_t at = 0;
    for (; at + 8 <= length; at += 8) h = Mix(h, Load64(text + at));
    const size_t rest = length - at;
    if (rest > 0) {
        uint64_t tail;
        if (length >= 8) {
            tail = Load64(text + length - 8);  // the last eight bytes, overlapping
        } else if (rest >= 4) {
            tail = (uint64_t(Load32(text)) << 32) | Load32(text + rest - 4);
        } else {
            const auto byte = [text](size_t i) { return uint64_t(static_cast<unsigned char>(text[i])); };
            tail = (byte(0) << 16) | (byte(rest >> 1) << 8) | byte(rest - 1);
        }
        h = Mix(h, tail);
    }
    h *= 0x94D049BB133111EBull;
    return uint32_t(h ^ (h >> 32));
}

RefString* SharedText_Record(const char* text, size_t length) {
    return SharedText_RecordUpTo(text, length, SHARED_TEXT_MAX);
}

RefString* SharedText_RecordUpTo(const char* text, size_t length, size_t most) {
    if (length > most) return RefString::CreateWithLength(text, length);
    Slot* slots = t_slots;
    if (!slots) {
        slots = static_cast<Slot*>(MemoryManager::Alloc(sizeof(Slot) * kSlotCount, VANTOR_HERE, true));
        if (!slots) return RefString::CreateWithLength(text, length);
        t_slots = slots;
        EnsureCloser();
    }
    const uint32_t hash = SharedText_Hash(text, length);
    // The set's ways run from the most recently asked text to the least.
    Slot* set = slots + (hash & (kSetCount - 1)) * kWays;
    for (size_t way = 0; way < kWays; ++way) {
        RefString* kept = set[way].record;
        if (kept && set[way].hash == hash && Holds(kept, text, length)) {
            for (size_t i = way; i > 0; --i) set[i] = set[i - 1];
            set[0] = Slot{kept, hash};
            kept->AddRef();
            return kept;
        }
    }
    RefString* replaced = set[kWays - 1].record;
    RefString* made;
    if (replaced && HeldByTableAlone(replaced, length)) {
        // The record pushed out has no other holder: it takes the new text.
        if (length) std::memcpy(replaced->m_text, text, length);
        replaced->m_text[length] = '\0';
        replaced->m_size = static_cast<int32_t>(length);
        made = replaced;
        replaced = nullptr;
    } else {
        made = RefString::CreateWithLength(text, length);
        if (!made) return nullptr;
    }
    made->AddRef();
    for (size_t i = kWays - 1; i > 0; --i) set[i] = set[i - 1];
    set[0] = Slot{made, hash};
    RefString::Release(replaced);
    return made;
}

void SharedText_Clear() { ClearSlots(); }
