// Shared between the object files: table insertion and the loader's facts.
#pragma once

#include <cstdint>

class CObject;

void ObjectTable_Insert(CObject* object);
void ObjectTable_SetCount(int32_t count);
void ObjectTable_SetAnyManaged(bool on);
// Adds the loader's internal object at index `count` and remembers it.
int32_t ObjectTable_AddLoaderInternal();
// Frees a deleted object once no instance of its own refers to it.
void ObjectTable_ReleaseRetired(CObject* object);

#include <cstddef>

// The OBJT chunk inside the file image: reads are allowed in [begin, end)
// (file offsets); strings may lie anywhere in the file.
struct ObjectChunkView {
    const uint8_t* file;
    size_t fileSize;
    size_t begin;
    size_t end;

    bool Fits(size_t offset, size_t size) const { return offset >= begin && offset <= end && size <= end - offset; }
    uint32_t U32(size_t offset) const;
    int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }
    float F32(size_t offset) const;
    // The zero-terminated text at a file offset, or null when it is not
    // wholly inside the file.
    const char* Text(uint32_t offset) const;
};
