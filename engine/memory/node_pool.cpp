// The per-thread free lists of small node blocks (see node_pool.h).
#include "engine/memory/node_pool.h"

#include "engine/memory/memory_internal.h"

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClassCount = NODE_POOL_MAX_SIZE / kGranule;
constexpr size_t kKeep = 4096;  // blocks kept per size class and thread

// A kept block holds the link to the next one in its last pointer-sized word
// and is poisoned before it: the leak checker follows no pointer out of
// poisoned memory (the blocks a pool keeps are reachable only along their
// links), and a stale pointer's reads at the front of the block (its
// virtual table) still stop at the poison.
size_t LinkOffset(size_t size) { return (size - sizeof(void*)) & ~(alignof(void*) - 1); }
void* LoadLink(void* block, size_t size) { return Memory_LoadLink(static_cast<char*>(block) + LinkOffset(size)); }
void KeepBlock(void* block, size_t size, void* next) {
    Memory_StoreLink(static_cast<char*>(block) + LinkOffset(size), next);
    Memory_Poison(block, LinkOffset(size));
}

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
size_t ClassSize(size_t index) { return (index + 1) * kGranule; }

// Trivially destructible, so it stays readable while the thread's other
// thread-local objects are destroyed (and after).
struct FreeList {
    void* head;
    size_t count;
};
struct ThreadLists {
    FreeList lists[kClassCount];
    bool closed;
};
thread_local ThreadLists t_lists{};

// Frees the thread's kept blocks when it ends.
struct Closer {
    ~Closer() {
        for (size_t index = 0; index < kClassCount; ++index) {
            FreeList& list = t_lists.lists[index];
            while (void* block = list.head) {
                list.head = LoadLink(block, ClassSize(index));
                Memory_Unpoison(block, ClassSize(index));
                ::operator delete(block);
            }
            list.count = 0;
        }
        t_lists.closed = true;
    }
};
// Made on the thread's first kept block, so the thread frees them when it ends.
void EnsureCloser() { thread_local Closer closer; }

}  // namespace

void* NodePool_Take(size_t size) {
    const size_t index = ClassOf(size);
    if (index >= kClassCount) return ::operator new(size);
    FreeList& list = t_lists.lists[index];
    if (void* block = list.head) {
        list.head = LoadLink(block, ClassSize(index));
        Memory_Unpoison(block, ClassSize(index));
        --list.count;
        return block;
    }
    return ::operator new(ClassSize(index));
}

void NodePool_Give(void* block, size_t size) {
    if (block == nullptr) return;
    const size_t index = ClassOf(size);
    if (index >= kClassCount || t_lists.closed) {
        ::operator delete(block);
        return;
    }
    FreeList& list = t_lists.lists[index];
    if (list.count >= kKeep) {
        ::operator delete(block);
        return;
    }
    if (list.head == nullptr) EnsureCloser();
    KeepBlock(block, ClassSize(index), list.head);
    list.head = block;
    ++list.count;
}

size_t NodePool_KeptCount(size_t size) {
    const size_t index = ClassOf(size);
    return index < kClassCount ? t_lists.lists[index].count : 0;
}

CSharedBlockPool::CSharedBlockPool(size_t size, size_t keep)
    : m_size(size < sizeof(void*) ? sizeof(void*) : size), m_keep(keep) {}

CSharedBlockPool::~CSharedBlockPool() {
    while (void* block = m_head) {
        m_head = LoadLink(block, m_size);
        Memory_Unpoison(block, m_size);
        ::operator delete(block);
    }
}

void* CSharedBlockPool::Take() {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (void* block = m_head) {
            m_head = LoadLink(block, m_size);
            Memory_Unpoison(block, m_size);
            --m_count;
            return block;
        }
    }
    return ::operator new(m_size);
}

void CSharedBlockPool::Give(void* block) {
    if (block == nullptr) return;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_count < m_keep) {
            KeepBlock(block, m_size, m_head);
            m_head = block;
            ++m_count;
            return;
        }
    }
    ::operator delete(block);
}

size_t CSharedBlockPool::KeptCount() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_count;
}
