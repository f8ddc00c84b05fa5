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

void NodePool_Reserve(size_t size, size_t count) {
    const size_t index = ClassOf(size);
    if (index >= kClassCount) return;
    const size_t target = count < kKeep ? count : kKeep;
    for (size_t kept = t_lists.lists[index].count; kept < target; ++kept)
        NodePool_Give(::operator new(ClassSize(index)), ClassSize(index));
}

namespace {

#ifdef VANTOR_ASAN
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

namespace {

// Its address tells the threads apart (a pool's owner is its maker's).
thread_local char t_threadMark;

}  // namespace

CSharedBlockPool::CSharedBlockPool(size_t size, size_t keep, size_t reuseDelay)
    : m_owner(kSanitized && reuseDelay != 0 ? nullptr : &t_threadMark),
      m_size(size < sizeof(void*) ? sizeof(void*) : size),
      m_keep(keep),
      m_reuseDelay(kSanitized ? reuseDelay : 0) {}

CSharedBlockPool::~CSharedBlockPool() {
    while (void* block = Memory_TakeKeptBlock(m_ownHead, m_size)) ::operator delete(block);
    while (void* block = Memory_TakeKeptBlock(m_head, m_size)) ::operator delete(block);
}

bool CSharedBlockPool::OnOwnThread() const { return m_owner == &t_threadMark; }

void* CSharedBlockPool::Take() {
    if (!OnOwnThread()) return TakeShared();
    // An empty shared list is seen without the lock (a block given there just
    // now waits for the next take).
    if (m_ownHead == nullptr && m_count.load(std::memory_order_relaxed) != 0) RefillOwn();
    if (void* block = Memory_TakeKeptBlock(m_ownHead, m_size)) {
        m_ownCount.store(m_ownCount.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
        return block;
    }
    return ::operator new(m_size);
}

void CSharedBlockPool::Give(void* block) {
    if (block == nullptr) return;
    if (!OnOwnThread()) {
        GiveShared(block);
        return;
    }
    const size_t own = m_ownCount.load(std::memory_order_relaxed);
    if (own + m_count.load(std::memory_order_relaxed) >= m_keep) {
        ::operator delete(block);
        return;
    }
    Memory_KeepBlock(m_ownHead, block, m_size);
    m_ownCount.store(own + 1, std::memory_order_relaxed);
}

// Moves the whole shared list to the empty own list: two heads swapped, no
// block touched (a walk to cut a batch off would wait on each block in turn).
void CSharedBlockPool::RefillOwn() {
    std::lock_guard<std::mutex> hold(m_lock);
    const size_t count = m_count.load(std::memory_order_relaxed);
    if (count == 0) return;
    m_ownHead = m_head;
    m_head = m_tail = nullptr;
    m_count.store(0, std::memory_order_relaxed);
    m_ownCount.store(count, std::memory_order_relaxed);
}

void* CSharedBlockPool::TakeShared() {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const size_t count = m_count.load(std::memory_order_relaxed);
        if (count > m_reuseDelay) {
            void* block = Memory_TakeKeptBlock(m_head, m_size);
            if (m_head == nullptr) m_tail = nullptr;
            m_count.store(count - 1, std::memory_order_relaxed);
            return block;
        }
    }
    return ::operator new(m_size);
}

void CSharedBlockPool::GiveShared(void* block) {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const size_t count = m_count.load(std::memory_order_relaxed);
        if (count + m_ownCount.load(std::memory_order_relaxed) < m_keep) {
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
            m_count.store(count + 1, std::memory_order_relaxed);
            return;
        }
    }
    ::operator delete(block);
}

void CSharedBlockPool::Reserve(size_t count) {
    const size_t wanted = count + m_reuseDelay;
    const size_t target = wanted < m_keep ? wanted : m_keep;
    for (size_t kept = KeptCount(); kept < target; ++kept) Give(::operator new(m_size));
}

size_t CSharedBlockPool::KeptCount() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_count.load(std::memory_order_relaxed) + m_ownCount.load(std::memory_order_relaxed);
}
