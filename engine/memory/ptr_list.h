// A growable list of distinct pointers.
#pragma once

#include <cstdint>

struct PtrList {
    void** items = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
};

// Index of the pointer in the list, appending it when absent; -1 when the
// list cannot grow.
int32_t PtrList_AddUnique(PtrList* list, void* pointer);
// Frees the items and empties the list.
void PtrList_Free(PtrList* list);
