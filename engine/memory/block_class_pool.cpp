// Memory-manager blocks kept by power-of-two size class (see block_class_pool.h).
#include "engine/memory/block_class_pool.h"

#include <algorithm>
#include <mutex>

#include "engine/memory/memory_internal.h"
#include "engine/memory/memory_manager.h"

namespace {

constexpr size_t kSmallest = 16;
constexpr size_t kClassCount = 11;  // 16 .. 16384 bytes
static_assert(kSmallest << (kClassCount - 1) == BLOCK_CLASS_POOL_MAX_SIZE);

// Each class's kept blocks (linked as memory_internal.h keeps them).
struct ClassList {
    std::mutex lock;
    void* head = nullptr;
    size_t count = 0;
};

// Never destroyed: blocks come back while the program ends (instances freed
// by the shut-down after static destructors may have run).
ClassList* Lists() {
    static ClassList* lists = new ClassList[kClassCount];
    return lists;
}

size_t ClassIndex(size_t size) {
    size_t index = 0;
    while ((kSmallest << index) < size) ++index;
    return index;
}

size_t ClassBytes(size_t index) { return kSmallest << index; }
size_t ClassKeep(size_t index) {
    const size_t byBytes = BLOCK_CLASS_POOL_KEEP_BYTES / ClassBytes(index);
    return ClassBytes(index) <= BLOCK_CLASS_POOL_SMALL_SIZE ? std::max(byBytes, BLOCK_CLASS_POOL_KEEP_SMALL_BLOCKS)
                                                            : byBytes;
}

}  // namespace

size_t BlockClassPool_ClassSize(size_t size) {
    if (size > BLOCK_CLASS_POOL_MAX_SIZE) return size;
    return ClassBytes(ClassIndex(size));
}

void* BlockClassPool_Take(size_t size) {
    if (size > BLOCK_CLASS_POOL_MAX_SIZE) return MemoryManager::Alloc(size, VANTOR_HERE, false);
    const size_t index = ClassIndex(size);
    ClassList& list = Lists()[index];
    {
        std::lock_guard<std::mutex> hold(list.lock);
        if (void* block = Memory_TakeKeptBlock(list.head, ClassBytes(index))) {
            --list.count;
            return block;
        }
    }
    return MemoryManager::Alloc(ClassBytes(index), VANTOR_HERE, false);
}

void BlockClassPool_Give(void* block, size_t size) {
    if (block == nullptr) return;
    if (size <= BLOCK_CLASS_POOL_MAX_SIZE) {
        const size_t index = ClassIndex(size);
        ClassList& list = Lists()[index];
        std::lock_guard<std::mutex> hold(list.lock);
        if (list.count < ClassKeep(index)) {
            Memory_KeepBlock(list.head, block, ClassBytes(index));
            ++list.count;
            return;
        }
    }
    MemoryManager::Free(block);
}

size_t BlockClassPool_KeptCount(size_t size) {
    if (size > BLOCK_CLASS_POOL_MAX_SIZE) return 0;
    ClassList& list = Lists()[ClassIndex(size)];
    std::lock_guard<std::mutex> hold(list.lock);
    return list.count;
}

void BlockClassPool_Trim() {
    for (size_t index = 0; index < kClassCount; ++index) {
        ClassList& list = Lists()[index];
        void* head = nullptr;
        {
            std::lock_guard<std::mutex> hold(list.lock);
            head = list.head;
            list.head = nullptr;
            list.count = 0;
        }
        while (void* block = Memory_TakeKeptBlock(head, ClassBytes(index))) MemoryManager::Free(block);
    }
}
