// The per-thread free lists of small node blocks (see node_pool.h).
#include "engine/memory/node_pool.h"

#include "engine/memory/memory_internal.h"

namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClassCount = NODE_POOL_MAX_SIZE / kGranule;
constexpr size_t kKeep = 4096;  // blocks kept per size class and thread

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
            while (void* block = Memory_TakeKeptBlock(list.head, ClassSize(index))) ::operator delete(block);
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
    if (void* block = Memory_TakeKeptBlock(list.head, ClassSize(index))) {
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
    Memory_KeepBlock(list.head, block, ClassSize(index));
    ++list.count;
}

size_t NodePool_KeptCount(size_t size) {
    const size_t index = ClassOf(size);
    return index < kClassCount ? t_lists.lists[index].count : 0;
}

namespace {

#ifdef VANTOR_ASAN
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

CSharedBlockPool::CSharedBlockPool(size_t size, size_t keep, size_t reuseDelay)
    : m_size(size < sizeof(void*) ? sizeof(void*) : size), m_keep(keep), m_reuseDelay(kSanitized ? reuseDelay : 0) {}

CSharedBlockPool::~CSharedBlockPool() {
    while (void* block = Memory_TakeKeptBlock(m_head, m_size)) ::operator delete(block);
}

void* CSharedBlockPool::Take() {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        if (m_count > m_reuseDelay) {
            void* block = Memory_TakeKeptBlock(m_head, m_size);
            if (m_head == nullptr) m_tail = nullptr;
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
            if (m_reuseDelay == 0 || m_tail == nullptr) {
                Memory_KeepBlock(m_head, block, m_size);
                if (m_tail == nullptr) m_tail = block;
            } else {
                // Behind the last one: the oldest goes out first.
                void* none = nullptr;
                Memory_KeepBlock(none, block, m_size);
                Memory_StoreLink(static_cast<char*>(m_tail) + Memory_KeptLinkOffset(m_size), block);
                m_tail = block;
            }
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
