// Reference-counted strings: records, constants, concatenation, repetition.
#include <cstdint>
#include <cstring>
#include <new>

#include "engine/memory/memory_manager.h"
#include "engine/value/convert.h"
#include "engine/value/text_owner.h"
#include "engine/value/value.h"

thread_local constinit uint32_t g_textThreadTag = 0;

namespace {
// Spare room a text grown by an append starts with, and the largest text a
// record holds (its length is kept in 31 bits).
constexpr size_t kMinAppendRoom = 15;
constexpr size_t kMaxLength = size_t(INT32_MAX);

RefString* InitRecord(void* mem, char* text, int32_t size, int32_t capacity) {
    auto* record = static_cast<RefString*>(mem);
    record->m_text = text;
    new (&record->m_refCount) std::atomic<int32_t>(1);
    record->m_size = size;
    record->m_capacity = capacity;
    new (&record->m_owner) std::atomic<uint32_t>(TextOwner_CurrentTag());
    return record;
}

// A record of a text it does not hold itself (a constant, or none).
RefString* NewRecord(char* text, int32_t size, int32_t capacity) {
    void* mem = MemoryManager::Alloc(sizeof(RefString), VANTOR_HERE, false);
    if (!mem) return nullptr;
    return InitRecord(mem, text, size, capacity);
}

// A record of an owned text of `length` bytes (not written yet, the
// terminator in place) held in the record's own block, right behind it: one
// block to make, reach and free.
RefString* NewTextRecord(size_t length) {
    if (length > kMaxLength) return nullptr;
    void* mem = MemoryManager::Alloc(sizeof(RefString) + length + 1, VANTOR_HERE, false);
    if (!mem) return nullptr;
    char* text = reinterpret_cast<char*>(static_cast<RefString*>(mem) + 1);
    text[length] = '\0';
    return InitRecord(mem, text, static_cast<int32_t>(length), static_cast<int32_t>(length));
}

// True when the record's text is the one held in its own block (a text an
// append grew has a block of its own).
bool HoldsTextInline(const RefString* record) {
    return record->m_text == reinterpret_cast<const char*>(record + 1);
}

}  // namespace

RefString* RefString::Create(const char* text) {
    if (!text) return NewRecord(nullptr, 0, 0);
    return CreateWithLength(text, std::strlen(text));
}

RefString* RefString::CreateWithLength(const char* text, size_t length) { return Join(text, length, nullptr, 0); }

RefString* RefString::CreateForWriting(size_t length) { return NewTextRecord(length); }

RefString* RefString::Join(const char* a, size_t aLength, const char* b, size_t bLength) {
    if (aLength > kMaxLength || bLength > kMaxLength - aLength) return nullptr;
    RefString* record = NewTextRecord(aLength + bLength);
    if (!record) return nullptr;
    if (aLength) std::memcpy(record->m_text, a, aLength);
    if (bLength) std::memcpy(record->m_text + aLength, b, bLength);
    return record;
}

size_t RefString::Length() const {
    if (!m_text) return 0;
    const size_t known = size_t(uint32_t(m_size) & 0x7FFFFFFFu);
    if (m_text[known] == '\0' && (known == 0 || m_text[known - 1] != '\0')) return known;
    return std::strlen(m_text);
}

bool RefString::AppendInPlace(const char* text, size_t length) {
    // Shared, not owned, without a text, or cut short by outside code: the
    // caller joins into a new record instead.
    if (m_size < 0 || !m_text || m_refCount.load(std::memory_order_acquire) != 1) return false;
    const size_t size = size_t(m_size);
    if (Length() != size || length > kMaxLength - size) return false;
    const size_t need = size + length;
    if (need > size_t(m_capacity)) {
        size_t room = need + need / 2;
        if (room < kMinAppendRoom) room = kMinAppendRoom;
        if (room > kMaxLength) room = kMaxLength;
        // The appended bytes may be this record's own text, which may move.
        const uintptr_t at = reinterpret_cast<uintptr_t>(text), base = reinterpret_cast<uintptr_t>(m_text);
        const bool own = at >= base && at <= base + size;
        // A text held in the record's block moves to a block of its own.
        const bool held = HoldsTextInline(this);
        char* grown = static_cast<char*>(held ? MemoryManager::Alloc(room + 1, VANTOR_HERE, false)
                                              : MemoryManager::Realloc(m_text, room + 1, VANTOR_HERE, false));
        if (!grown) return false;
        if (held) std::memcpy(grown, m_text, size + 1);
        if (own) text = grown + (at - base);
        m_text = grown;
        m_capacity = static_cast<int32_t>(room);
    }
    if (length) std::memmove(m_text + size, text, length);
    m_text[need] = '\0';
    m_size = static_cast<int32_t>(need);
    return true;
}

namespace {
// The last thread tag handed out; 0 is "none yet".
std::atomic<uint32_t> g_lastTextThreadTag{0};

// Where the calling thread keeps its releases of other threads' records.
thread_local ForeignTextReleases* t_keptReleases = nullptr;
}  // namespace

uint32_t TextOwner_CurrentTag() {
    uint32_t tag = g_textThreadTag;
    if (tag != 0) return tag;
    // Once the tags run out the counter stays at the shared tag.
    uint32_t last = g_lastTextThreadTag.load(std::memory_order_relaxed);
    do {
        tag = last == TEXT_OWNER_SHARED ? TEXT_OWNER_SHARED : last + 1;
    } while (last != TEXT_OWNER_SHARED &&
             !g_lastTextThreadTag.compare_exchange_weak(last, tag, std::memory_order_relaxed));
    g_textThreadTag = tag;
    return tag;
}

void TextOwner_KeepForeignReleases(ForeignTextReleases* kept) { t_keptReleases = kept; }

bool TextOwner_KeepRelease(RefString* record) {
    ForeignTextReleases* kept = t_keptReleases;
    if (!kept) return false;
    if (kept->count == kept->capacity) {
        const int32_t capacity = kept->capacity ? kept->capacity * 2 : 16;
        void* grown = MemoryManager::Realloc(kept->records, sizeof(RefString*) * size_t(capacity), VANTOR_HERE, false);
        if (!grown) return false;
        kept->records = static_cast<RefString**>(grown);
        kept->capacity = capacity;
    }
    kept->records[kept->count++] = record;
    return true;
}

void TextOwner_ReleaseKept(ForeignTextReleases* kept) {
    for (int32_t i = 0; i < kept->count; ++i) RefString::Release(kept->records[i]);
    kept->count = 0;
}

void TextOwner_FreeKept(ForeignTextReleases* kept) {
    MemoryManager::Free(kept->records);
    *kept = ForeignTextReleases{};
}

void RefString::Release(RefString* record) {
    if (!record) return;
    const uint32_t owner = record->m_owner.load(std::memory_order_acquire);
    if (owner == g_textThreadTag) {
        // Only this thread counts the record: a plain subtract.
        const int32_t count = record->m_refCount.load(std::memory_order_relaxed);
        if (count != 1) {
            record->m_refCount.store(count - 1, std::memory_order_relaxed);
            return;
        }
    } else if (owner != TEXT_OWNER_SHARED && TextOwner_KeepRelease(record)) {
        return;  // its maker carries it out
    } else if (record->m_refCount.load(std::memory_order_acquire) != 1 &&
               record->m_refCount.fetch_sub(1, std::memory_order_acq_rel) != 1) {
        // The last reference frees without a locked decrement: with no other
        // holder left, no one can take or drop a reference meanwhile.
        return;
    }
    if (record->m_size >= 0 && !HoldsTextInline(record)) MemoryManager::Free(record->m_text);
    record->m_text = nullptr;
    record->m_size = 0;
    record->m_capacity = 0;
    record->m_refCount.~atomic();
    record->m_owner.~atomic();
    MemoryManager::Free(record);
}

void RValue_InitConstString(RValue* v, const char* text) {
    int32_t size = 0;
    if (text) size = static_cast<int32_t>(static_cast<uint32_t>(std::strlen(text)) | 0x80000000u);
    v->str = NewRecord(const_cast<char*>(text), size, 0);
    v->flags = 0;
    v->kind = VALUE_STRING;
}

void RValue_SetString(RValue* v, const char* text) {
    RValue_FreeIfNeeded(v);
    RValue_InitUndefined(v);
    v->str = RefString::Create(text);
    v->kind = VALUE_STRING;
}

void RValue_AssignStringRecord(RValue* v, const RefString* record) {
    // Copy first: the record may be the one the value holds.
    RefString* copy = RefString::Create(record ? record->m_text : nullptr);
    RValue_FreeIfNeeded(v);
    v->str = copy;
    v->flags = 0;
    v->kind = VALUE_STRING;
}

char* Code_StrConcat(const char* a, const char* b) {
    if (!a && !b) return nullptr;
    const size_t la = a ? std::strlen(a) : 0;
    const size_t lb = b ? std::strlen(b) : 0;
    char* text = static_cast<char*>(MemoryManager::Alloc(la + lb + 1, VANTOR_HERE, false));
    if (!text) return nullptr;
    if (la) std::memcpy(text, a, la);
    if (lb) std::memcpy(text + la, b, lb);
    text[la + lb] = '\0';
    return text;
}

void RValue_RepeatString(RValue* number, const RValue* text) {
    const int32_t n = RValue_ToInt32(number);
    const char* piece = RValue_GetStringOrEmpty(text);
    const size_t pieceLength = std::strlen(piece);
    size_t capacity = 0;
    size_t length = 0;
    char* data = nullptr;
    for (int32_t i = 0; i < n && pieceLength > 0; ++i) {
        const size_t need = length + pieceLength + 1;
        if (need > capacity) {
            size_t grown = capacity * 3 / 2;
            if (grown < need * 3 / 2) grown = need * 3 / 2;
            char* bigger = static_cast<char*>(MemoryManager::Realloc(data, grown, VANTOR_HERE));
            if (!bigger) break;
            data = bigger;
            capacity = grown;
        }
        std::memcpy(data + length, piece, pieceLength);
        length += pieceLength;
        data[length] = '\0';
    }
    RValue_FreeIfNeeded(number);
    RValue_InitUndefined(number);
    RValue_SetString(number, data ? data : String_Empty);
    MemoryManager::Free(data);
}
