// A growable list of distinct pointers.
#include "engine/memory/ptr_list.h"

#include "engine/memory/memory_manager.h"

namespace {
constexpr int32_t kFirstCapacity = 4;
}

int32_t PtrList_AddUnique(PtrList* list, void* pointer) {
    if (!list) return -1;
    if (list->count >= list->capacity) {
        if (list->capacity > INT32_MAX / 2) return -1;
        const int32_t capacity = list->capacity > 0 ? list->capacity * 2 : kFirstCapacity;
        void* grown = MemoryManager::Realloc(list->items, sizeof(void*) * static_cast<size_t>(capacity),
                                             "Platform\\MemoryManager", 76);
        if (!grown) return -1;
        list->items = static_cast<void**>(grown);
        list->capacity = capacity;
    }
    for (int32_t i = 0; i < list->count; ++i)
        if (list->items[i] == pointer) return i;
    list->items[list->count] = pointer;
    return list->count++;
}

void PtrList_Free(PtrList* list) {
    if (!list) return;
    MemoryManager::Free(list->items);
    list->items = nullptr;
    list->count = 0;
    list->capacity = 0;
}
