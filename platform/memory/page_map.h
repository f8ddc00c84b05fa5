// The page-mapping layer: private, zero-filled memory taken straight from the
// system in whole pages, resized or moved by the system without copying, and
// the tuning of the C runtime's own heap.
//
// Design principles
// - Callers validate: sizes are whole pages (alignments powers of two) and
//   every range handed back is one this layer gave. Bad sizes give null.
// - Errors come back as null / false, never as exceptions or console lines;
//   the memory manager decides what an exhausted system means.
// - A back end never calls upward: no engine headers, no locks of the
//   engine's (the memory manager holds its own around these calls).
// - Heap tuning is advice and may be refused; the memory still works.
#pragma once

#include <cstddef>
#include <cstdint>

// Fresh zero-filled read-write pages of `bytes`, starting on a multiple of
// `alignment`; null on failure.
void* PageMap_MapAligned(size_t bytes, size_t alignment);
void PageMap_Unmap(void* base, size_t bytes);
// Grows or shrinks a mapping where it stands; null when the addresses after
// it are taken (the mapping is then unchanged).
void* PageMap_ResizeInPlace(void* base, size_t oldBytes, size_t newBytes);
// Moves the pages of a mapping onto `target` (a mapping of at least `bytes`
// that it replaces); returns `target`, or null with both unchanged.
void* PageMap_MoveTo(void* base, size_t bytes, void* target);

// Whether the system has memory behind every whole page within
// [start, start + bytes) now (each touched and not given back); false when it
// cannot say.
bool PageMap_AllResident(const void* start, size_t bytes);

// The C runtime heap: free space above this stays at the top instead of
// going back to the system, extra space taken with each growth, and the
// block size from which the heap maps blocks of their own.
void SystemHeap_SetTrimThreshold(size_t bytes);
void SystemHeap_SetTopPad(size_t bytes);
// False when the runtime refused the size (its default stays in force).
bool SystemHeap_SetMapThreshold(size_t bytes);
// Asks for large pages behind the C runtime heap's data segment (the pages it
// grows by moving the program break) from `from` up to the current break,
// and returns that break; 0 when the system reports no break. Pages first
// touched after the advice can come as large pages. Advice only: refused,
// the memory still works.
uintptr_t SystemHeap_AdviseLargePages(uintptr_t from);
// Bytes the C runtime heap has handed out and not taken back (blocks it
// mapped of its own included).
size_t SystemHeap_BytesInUse();
