// Fixed-size slot pools: pages, the free list and the slot checks.
#include "engine/memory/bucket.h"

#include <atomic>
#include <cstring>

#include "engine/debug/console.h"
#include "engine/memory/memory_internal.h"
#include "engine/memory/memory_manager.h"

namespace {

constinit CStackBucket g_stackBucket;
std::atomic<int64_t> g_freeListTally{0};
std::atomic<int> g_poolError{0};

using Lock = std::lock_guard<std::recursive_mutex>;

}  // namespace

CStackBucket& Bucket_Stack() { return g_stackBucket; }
int64_t Bucket_FreeListTally() { return g_freeListTally.load(); }
int Bucket_PoolError() { return g_poolError.load(); }

void CBucketBase::Init() {
    Lock lock(m_lock);
    if (m_pages) return;  // already serving slots: keep them
    m_freeList = nullptr;
    m_inUse = 0;
    m_free = 0;
}

bool CBucketBase::TakePage() {
    const size_t bytes = m_pageSize + m_slotSize + 16;
    char* page = static_cast<char*>(MemoryManager::Alloc(bytes, "Platform\\MemoryManager", 72, false));
    if (!page) return false;
    const uintptr_t start = reinterpret_cast<uintptr_t>(page);
    void** words = reinterpret_cast<void**>(page);
    words[0] = m_pages;
    words[1] = m_registered ? static_cast<void*>(this) : nullptr;
    if (m_registered && !PageTable_Add(start, start + bytes - 1)) {
        MemoryManager::Free(page);
        return false;
    }
    m_pages = page;
    std::memset(page + 16, 'x', bytes - 16);

    const uintptr_t first = FirstSlotOf(start);
    const uint32_t count = SlotsPerPage();
    for (uint32_t i = 0; i < count; ++i) {
        void* slot = reinterpret_cast<void*>(first + i * m_slotSize);
        Memory_StoreLink(slot, m_freeList);
        m_freeList = slot;
    }
    m_free += count;
    Memory_Poison(reinterpret_cast<void*>(first), count * m_slotSize);
    return true;
}

void* CBucketBase::Alloc(bool clear) {
    void* slot;
    {
        Lock lock(m_lock);
        if (!m_freeList && !TakePage()) return nullptr;
        slot = m_freeList;
        m_freeList = Memory_LoadLink(slot);
        ++m_inUse;
        --m_free;
        Memory_Unpoison(slot, m_slotSize);
    }
    if (clear) std::memset(slot, 0, m_slotSize);
    return slot;
}

void CBucketBase::PushFree(void* slot) {
    Memory_StoreLink(slot, m_freeList);
    m_freeList = slot;
    ++m_free;
    --m_inUse;
    Memory_Poison(slot, m_slotSize);
}

bool CBucketBase::IsSlotOfPage(uintptr_t slot, uintptr_t page) const {
    const uintptr_t first = FirstSlotOf(page);
    if (slot < first) return false;
    const uintptr_t offset = slot - first;
    return offset % m_slotSize == 0 && offset / m_slotSize < SlotsPerPage();
}

bool CBucketBase::OwnsSlot(uintptr_t slot) const {
    for (void* page = m_pages; page; page = *static_cast<void**>(page)) {
        const uintptr_t start = reinterpret_cast<uintptr_t>(page);
        if (slot >= start + 16 && slot < start + 16 + m_pageSize) return IsSlotOfPage(slot, start);
    }
    return false;
}

bool CBucketBase::FreeInPage(void* slot, uintptr_t page) {
    bool badSlot = false;
    bool doubleFree = false;
    {
        Lock lock(m_lock);
        const uintptr_t address = reinterpret_cast<uintptr_t>(slot);
        if (!IsSlotOfPage(address, page))
            badSlot = true;
        else if (Memory_IsPoisoned(slot))
            doubleFree = true;
        else
            PushFree(slot);
    }
    if (badSlot)
        ReleaseConsole->Output("Free of %p ignored: not the start of a %d-byte pool slot\n", slot, GetSlotSize());
    if (doubleFree) ReleaseConsole->Output("Free of %p ignored: the pool slot is already free\n", slot);
    return true;
}

bool CBucketBase::Free(void* slot) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(slot);
    if (m_registered) {
        const uintptr_t page = PageTable_Find(address);
        if (!page || *reinterpret_cast<CBucketBase**>(page + sizeof(void*)) != this) return false;
        return FreeInPage(slot, page);
    }
    bool doubleFree = false;
    {
        Lock lock(m_lock);
        if (!OwnsSlot(address)) return false;
        if (Memory_IsPoisoned(slot))
            doubleFree = true;
        else
            PushFree(slot);
    }
    if (doubleFree) ReleaseConsole->Output("Free of %p ignored: the pool slot is already free\n", slot);
    return true;
}

bool CBucketBase::CheckFreeList() {
    bool foreign = false;
    void* bad = nullptr;
    {
        Lock lock(m_lock);
        int64_t counted = 0;
        for (void* slot = m_freeList; slot; slot = Memory_LoadLink(slot)) {
            if (!OwnsSlot(reinterpret_cast<uintptr_t>(slot)) || counted > static_cast<int64_t>(m_free)) {
                foreign = true;
                bad = slot;
                break;
            }
            ++counted;
        }
        g_freeListTally += counted;
    }
    if (!foreign) return true;
    int expected = 0;
    g_poolError.compare_exchange_strong(expected, 1);
    ReleaseConsole->Output("Pool free list of %d-byte slots is corrupt at %p\n", GetSlotSize(), bad);
    return false;
}

uint32_t CBucketBase::SlotsInUse() {
    Lock lock(m_lock);
    return m_inUse;
}

uint32_t CBucketBase::SlotsFree() {
    Lock lock(m_lock);
    return m_free;
}

int64_t CBucketBase::FreeBytes() {
    Lock lock(m_lock);
    return static_cast<int64_t>(m_free) * static_cast<int64_t>(m_slotSize);
}

int CBucketBase::PageCount() {
    Lock lock(m_lock);
    int n = 0;
    for (void* page = m_pages; page; page = *static_cast<void**>(page)) ++n;
    return n;
}

void CBucketBase::ReleasePages() {
    Lock lock(m_lock);
    while (m_pages) {
        char* page = static_cast<char*>(m_pages);
        m_pages = *reinterpret_cast<void**>(page);
        const uintptr_t first = FirstSlotOf(reinterpret_cast<uintptr_t>(page));
        Memory_Unpoison(reinterpret_cast<void*>(first), SlotsPerPage() * m_slotSize);
        if (m_registered) PageTable_Remove(reinterpret_cast<uintptr_t>(page));
        MemoryManager::Free(page);
    }
    m_freeList = nullptr;
    m_inUse = 0;
    m_free = 0;
}
