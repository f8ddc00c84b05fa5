// Memory-manager blocks kept by power-of-two size class (see block_class_pool.h).
#include "engine/memory/block_class_pool.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <mutex>

#include "engine/memory/memory_internal.h"
#include "engine/memory/memory_manager.h"

namespace {

constexpr size_t kSmallest = 16;
constexpr size_t kClassCount = 11;  // 16 .. 16384 bytes
static_assert(kSmallest << (kClassCount - 1) == BLOCK_CLASS_POOL_MAX_SIZE);

// Each class's kept blocks (linked as memory_internal.h keeps them): the
// making thread's own list, used without a lock, and the shared list of the
// other threads under the class's lock.
struct ClassList {
    void* ownHead = nullptr;
    std::atomic<size_t> ownCount{0};  // written by the making thread only
    std::mutex lock;
    void* head = nullptr;
    std::atomic<size_t> count{0};  // written under the lock
};

// Its address tells the threads apart.
thread_local char t_threadMark;

struct Pools {
    ClassList lists[kClassCount];
    const void* owner = &t_threadMark;  // the thread that made them
};

// Never destroyed: blocks come back while the program ends (instances freed
// by the shut-down after static destructors may have run).
Pools& ThePools() {
    static Pools& pools = *new Pools;
    return pools;
}

bool OnOwnThread(const Pools& pools) { return pools.owner == &t_threadMark; }

size_t Load(const std::atomic<size_t>& count) { return count.load(std::memory_order_relaxed); }
void Store(std::atomic<size_t>& count, size_t value) { count.store(value, std::memory_order_relaxed); }

// The smallest class holding `size` bytes (at most BLOCK_CLASS_POOL_MAX_SIZE).
size_t ClassIndex(size_t size) {
    return size <= kSmallest ? 0 : size_t(std::bit_width(size - 1)) - std::countr_zero(kSmallest);
}

size_t ClassBytes(size_t index) { return kSmallest << index; }
size_t ClassKeep(size_t index) {
    const size_t byBytes = BLOCK_CLASS_POOL_KEEP_BYTES / ClassBytes(index);
    return ClassBytes(index) <= BLOCK_CLASS_POOL_SMALL_SIZE ? std::max(byBytes, BLOCK_CLASS_POOL_KEEP_SMALL_BLOCKS)
                                                            : byBytes;
}

// Moves the whole shared list to the empty own list: two heads swapped, no
// block touched (a walk to cut a batch off would wait on each block in turn).
void RefillOwn(ClassList& list) {
    std::lock_guard<std::mutex> hold(list.lock);
    const size_t count = Load(list.count);
    if (count == 0) return;
    list.ownHead = list.head;
    list.head = nullptr;
    Store(list.count, 0);
    Store(list.ownCount, count);
}

}  // namespace

size_t BlockClassPool_ClassSize(size_t size) {
    if (size > BLOCK_CLASS_POOL_MAX_SIZE) return size;
    return ClassBytes(ClassIndex(size));
}

void* BlockClassPool_Take(size_t size) {
    if (size > BLOCK_CLASS_POOL_MAX_SIZE) return MemoryManager::Alloc(size, VANTOR_HERE, false);
    const size_t index = ClassIndex(size);
    Pools& pools = ThePools();
    ClassList& list = pools.lists[index];
    if (OnOwnThread(pools)) {
        // An empty shared list is seen without the lock.
        if (list.ownHead == nullptr && Load(list.count) != 0) RefillOwn(list);
        if (void* block = Memory_TakeKeptBlock(list.ownHead, ClassBytes(index))) {
            Store(list.ownCount, Load(list.ownCount) - 1);
            return block;
        }
    } else {
        std::lock_guard<std::mutex> hold(list.lock);
        if (void* block = Memory_TakeKeptBlock(list.head, ClassBytes(index))) {
            Store(list.count, Load(list.count) - 1);
            return block;
        }
    }
    return MemoryManager::Alloc(ClassBytes(index), VANTOR_HERE, false);
}

void BlockClassPool_Give(void* block, size_t size) {
    if (block == nullptr) return;
    if (size <= BLOCK_CLASS_POOL_MAX_SIZE) {
        const size_t index = ClassIndex(size);
        Pools& pools = ThePools();
        ClassList& list = pools.lists[index];
        if (OnOwnThread(pools)) {
            const size_t own = Load(list.ownCount);
            if (own + Load(list.count) < ClassKeep(index)) {
                Memory_KeepBlock(list.ownHead, block, ClassBytes(index));
                Store(list.ownCount, own + 1);
                return;
            }
        } else {
            std::lock_guard<std::mutex> hold(list.lock);
            const size_t count = Load(list.count);
            if (count + Load(list.ownCount) < ClassKeep(index)) {
                Memory_KeepBlock(list.head, block, ClassBytes(index));
                Store(list.count, count + 1);
                return;
            }
        }
    }
    MemoryManager::Free(block);
}

size_t BlockClassPool_KeptCount(size_t size) {
    if (size > BLOCK_CLASS_POOL_MAX_SIZE) return 0;
    ClassList& list = ThePools().lists[ClassIndex(size)];
    std::lock_guard<std::mutex> hold(list.lock);
    return Load(list.count) + Load(list.ownCount);
}

size_t BlockClassPool_OwnKeptCount(size_t size) {
    if (size > BLOCK_CLASS_POOL_MAX_SIZE) return 0;
    return Load(ThePools().lists[ClassIndex(size)].ownCount);
}

void BlockClassPool_Trim() {
    Pools& pools = ThePools();
    const bool own = OnOwnThread(pools);
    for (size_t index = 0; index < kClassCount; ++index) {
        ClassList& list = pools.lists[index];
        void* head = nullptr;
        {
            std::lock_guard<std::mutex> hold(list.lock);
            head = list.head;
            list.head = nullptr;
            Store(list.count, 0);
        }
        while (void* block = Memory_TakeKeptBlock(head, ClassBytes(index))) MemoryManager::Free(block);
        if (!own) continue;
        while (void* block = Memory_TakeKeptBlock(list.ownHead, ClassBytes(index))) MemoryManager::Free(block);
        Store(list.ownCount, 0);
    }
}
