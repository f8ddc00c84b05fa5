// Per-thread free lists of small fixed-size blocks for list nodes that come
// and go every frame: a node given back is kept (up to a bound) and handed
// out again, so a steady frame makes and frees nodes without allocating.
//
// Each thread keeps its own lists, so no lock is taken: a node given back on
// another thread than the one that made it joins that thread's list. A kept
// block is poisoned for the address sanitizer (all but the link word at its
// end) until it is handed out again.
// When a thread ends its lists are freed, and a block given back after that
// goes straight back to the system.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>
#include <utility>

// Largest block the lists keep (sizes round up to 16 bytes).
constexpr size_t NODE_POOL_MAX_SIZE = 256;

// A block of at least `size` bytes (1 to NODE_POOL_MAX_SIZE), with operator
// new's alignment: a kept one of its size class, else a new one.
void* NodePool_Take(size_t size);
// Gives back a block of NodePool_Take for the same size.
void NodePool_Give(void* block, size_t size);
// Blocks the calling thread keeps for `size`'s class.
size_t NodePool_KeptCount(size_t size);
// Makes blocks for `size`'s class until the calling thread keeps `count` of
// them (up to the lists' bound), so the nodes of a burst come from the lists.
void NodePool_Reserve(size_t size, size_t count);

// A node built from `args` (brace initialisation) in a kept block.
template <class Node, class... Args>
Node* NodePool_New(Args&&... args) {
    static_assert(sizeof(Node) >= sizeof(void*) && sizeof(Node) <= NODE_POOL_MAX_SIZE, "a node the lists keep");
    static_assert(alignof(Node) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks have operator new's alignment");
    return new (NodePool_Take(sizeof(Node))) Node{std::forward<Args>(args)...};
}

// Destroys a node of NodePool_New and keeps its block (null: nothing).
template <class Node>
void NodePool_Delete(Node* node) {
    if (node == nullptr) return;
    node->~Node();
    NodePool_Give(node, sizeof(Node));
}

// A free list of blocks of one size for records made on one thread and freed
// on another (instances, freed by the collector thread): a block given back is
// kept, up to `keep` of them, and handed out again. Kept blocks are poisoned
// for the address sanitizer but for their link word.
//
// The thread that made the pool (the main thread for the engine's pools) keeps
// its own list, used without a lock: its Give keeps the block there, and its
// Take hands one out from there, moving the whole shared list there under one
// lock when it runs dry. Other threads give to and take from
// the shared list under the lock. The bound counts both lists.
//
// Under the address sanitizer a pool made with a `reuseDelay` hands its kept
// blocks out first in, first out, and a block only once `reuseDelay` later
// ones were given back (till then a new block is made): a stale pointer into
// a freed record keeps meeting the poison through the next frees and makes,
// instead of reading the record made in its place. Such a pool keeps no
// thread's own list. Elsewhere the last block given back goes out first and
// the delay is 0.
class CSharedBlockPool {
public:
    CSharedBlockPool(size_t size, size_t keep, size_t reuseDelay = 0);
    ~CSharedBlockPool();
    CSharedBlockPool(const CSharedBlockPool&) = delete;
    CSharedBlockPool& operator=(const CSharedBlockPool&) = delete;

    // A block of the pool's size with operator new's alignment.
    void* Take();
    // Gives back a block of Take (null: nothing).
    void Give(void* block);
    // Blocks kept on both lists.
    size_t KeptCount() const;
    // Makes blocks until `count` can be handed out without a new one (the
    // reuse delay's blocks on top, up to the bound): the records of a burst of
    // makes come from the pool though it never held that many before.
    void Reserve(size_t count);
    // Blocks kept on the making thread's own list.
    size_t OwnKeptCount() const { return m_ownCount.load(std::memory_order_relaxed); }
    size_t Size() const { return m_size; }
    // Blocks given back after a kept one before it is handed out again (0
    // without the address sanitizer).
    size_t ReuseDelay() const { return m_reuseDelay; }

private:
    bool OnOwnThread() const;
    void* TakeShared();
    void GiveShared(void* block);
    void RefillOwn();

    // The making thread's list (null owner: none).
    const void* const m_owner;
    void* m_ownHead = nullptr;
    std::atomic<size_t> m_ownCount{0};  // written by the owner only
    // The shared list.
    mutable std::mutex m_lock;
    void* m_head = nullptr;
    void* m_tail = nullptr;  // the last kept block, with a reuse delay
    std::atomic<size_t> m_count{0};  // written under the lock
    const size_t m_size;
    const size_t m_keep;
    const size_t m_reuseDelay;
};
