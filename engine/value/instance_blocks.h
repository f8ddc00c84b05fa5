// How the pool of freed instance records hands its blocks out again.
#pragma once

#include <cstddef>

// Records freed after a kept block before it is made into an instance again
// (the address sanitizer's builds keep freed records poisoned that long; 0
// elsewhere). The kept count is Instance_KeptBlockCount (instance.h).
size_t Instance_BlockReuseDelay();
