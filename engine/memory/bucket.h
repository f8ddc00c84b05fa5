// CBucket: fixed-size slot pools. Pages are taken from the memory manager as
// ordinary heap blocks and kept for the life of the process; free slots form a
// singly linked list through their first word. Every operation holds the
// bucket's own lock ("BucketMutex"). A registered bucket (flag 1) enters its
// pages in the memory manager's page table so MemoryManager::Free finds it; an
// unregistered one (flag 0) checks its own pages when a slot comes back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

class CBucketBase {
public:
    virtual void Init();
    // Walks the free list; false (and the pool-error flag set) when an entry
    // lies outside every page of the bucket.
    virtual bool CheckFreeList();
    virtual int GetSlotSize() const { return static_cast<int>(m_slotSize); }
    // Takes a slot back; false when it is not a slot of this bucket.
    virtual bool Free(void* slot);
    // Takes back a slot that the page table placed in `page`, a page of this
    // bucket. Returns true once the pointer is dealt with (a pointer that is
    // not a slot start is reported and left alone).
    virtual bool FreeInPage(void* slot, uintptr_t page);

    void* Alloc(bool clear);

    uint32_t SlotsInUse();
    uint32_t SlotsFree();
    int64_t FreeBytes();
    int PageCount();
    size_t PageSize() const { return m_pageSize; }
    // Slots a page holds.
    uint32_t SlotsPerPage() const { return static_cast<uint32_t>(m_pageSize / m_slotSize - 1); }
    // First slot of a page of this bucket.
    uintptr_t FirstSlotOf(uintptr_t page) const { return (page + 16 + m_slotSize) & ~(uintptr_t{m_slotSize} - 1); }

    // Gives every page back to the memory manager and empties the bucket. Only
    // for owners of a bucket with a bounded life (tests); every slot dies.
    void ReleasePages();

protected:
    constexpr CBucketBase(size_t slotSize, size_t pageSize, bool registered)
        : m_slotSize(slotSize), m_pageSize(pageSize), m_registered(registered) {}
    ~CBucketBase() = default;

private:
    bool TakePage();
    bool IsSlotOfPage(uintptr_t slot, uintptr_t page) const;
    bool OwnsSlot(uintptr_t slot) const;
    void PushFree(void* slot);

    void* m_pages = nullptr;     // most recent page; each links to the one before
    void* m_freeList = nullptr;  // next slot to hand out
    uint32_t m_inUse = 0;
    uint32_t m_free = 0;
    std::recursive_mutex m_lock;  // "BucketMutex"
    const size_t m_slotSize;
    const size_t m_pageSize;
    const bool m_registered;
};

template <int kSlotSize, int kPageSize, int kFlag>
class CBucket final : public CBucketBase {
    static_assert(kSlotSize >= 8 && (kSlotSize & (kSlotSize - 1)) == 0, "slot size is a power of two");
    static_assert(kPageSize / kSlotSize >= 2, "a page holds at least one slot");

public:
    constexpr CBucket() : CBucketBase(kSlotSize, kPageSize, kFlag != 0) {}
    int GetSlotSize() const override { return kSlotSize; }
};

// The interpreter's 32 KiB stack blocks (31 per page).
using CStackBucket = CBucket<32768, 1048576, 0>;
CStackBucket& Bucket_Stack();

// Entries counted by every CheckFreeList walk, and the pool-error flag.
int64_t Bucket_FreeListTally();
int Bucket_PoolError();
