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
            while (void* block = list.head) {
                list.head = Memory_LoadLink(block);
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
        Memory_Unpoison(block, ClassSize(index));
        list.head = Memory_LoadLink(block);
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
    Memory_StoreLink(block, list.head);
    list.head = block;
    ++list.count;
    Memory_Poison(block, ClassSize(index));
}

size_t NodePool_KeptCount(size_t size) {
    const size_t index = ClassOf(size);
    return index < kClassCount ? t_lists.lists[index].count : 0;
}
