// The global operator new and delete, routed through MemoryManager. Only the
// release program links this file; sanitizer builds keep the runtime's own.
#include <cstddef>
#include <new>

#include "engine/memory/memory_manager.h"

namespace {

// Hands the global new and delete operators over to four small helpers, throwing or nothrow, with
// or without an alignment. The throwing helpers turn a null result into std::bad_alloc, while the
// nothrow ones pass the null on. The deletes all end in the same MemoryManager::Free, whichever
// call the block came from.
constexpr const char* kSource = "Platform\\MemoryManager";

// A zero-byte request still gets a distinct block.
size_t AtLeastOne(size_t size) { return size ? size : 1; }

void* NewOrThrow(size_t size) {
    void* p = MemoryManager::Alloc(AtLeastOne(size), kSource, 1856, true);
    // Null must not get out of here: a throwing new promises a valid pointer, and the compiler may
    // construct the object without testing it.
    if (!p) throw std::bad_alloc();
    return p;
}

void* NewAlignedOrThrow(size_t size, std::align_val_t alignment) {
    void* p = MemoryManager::AllocAligned(AtLeastOne(size), static_cast<int>(alignment), kSource, 74, true);
    if (!p) throw std::bad_alloc();
    return p;
}

// Failure shows only as null, so the caller has to test the result; an exception leaving this
// noexcept function would end the program.
void* NewNothrow(size_t size) noexcept { return MemoryManager::Alloc(AtLeastOne(size), kSource, 1868, true); }

void* NewAlignedNothrow(size_t size, std::align_val_t alignment) noexcept {
    return MemoryManager::AllocAligned(AtLeastOne(size), static_cast<int>(alignment), kSource, 74, true);
}

}  // namespace

void* operator new(size_t size) { return NewOrThrow(size); }
void* operator new[](size_t size) { return NewOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return NewNothrow(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return NewNothrow(size); }
void* operator new(size_t size, std::align_val_t alignment) { return NewAlignedOrThrow(size, alignment); }
void* operator new[](size_t size, std::align_val_t alignment) { return NewAlignedOrThrow(size, alignment); }
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return NewAlignedNothrow(size, alignment);
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return NewAlignedNothrow(size, alignment);
}

void operator delete(void* p) noexcept { MemoryManager::Free(p); }
void operator delete[](void* p) noexcept { MemoryManager::Free(p); }
// The size the compiler passes is dropped; Free works from the pointer alone.
void operator delete(void* p, size_t) noexcept { MemoryManager::Free(p); }
void operator delete[](void* p, size_t) noexcept { MemoryManager::Free(p); }
// A nothrow delete is called by the language when a constructor throws after the matching nothrow
// new; an ordinary delete expression uses the other forms.
void operator delete(void* p, const std::nothrow_t&) noexcept { MemoryManager::Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { MemoryManager::Free(p); }
// The alignment is not passed on, so Free has to accept blocks from AllocAligned as well as from
// Alloc.
void operator delete(void* p, std::align_val_t) noexcept { MemoryManager::Free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { MemoryManager::Free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { MemoryManager::Free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { MemoryManager::Free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { MemoryManager::Free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { MemoryManager::Free(p); }
