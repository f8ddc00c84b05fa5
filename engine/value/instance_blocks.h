// How the pool of freed instance records hands its blocks out again.
#pragma once

#include <cstddef>

// Under the address sanitizer a freed pooled record (an instance, a variable
// map, an array wrapper) stays poisoned through this many later frees of its
// kind: code that kept its address past its end reads the poison, not the
// record made next in its block.
inline constexpr size_t kPooledRecordReuseDelay = 256;

// Records freed after a kept block before it is made into an instance again
// (the address sanitizer's builds keep freed records poisoned that long; 0
// elsewhere). The kept count is Instance_KeptBlockCount (instance.h).
size_t Instance_BlockReuseDelay();
