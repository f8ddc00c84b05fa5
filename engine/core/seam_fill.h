// Filling a service seam (a function pointer another subsystem calls through)
// only when nothing has been put there yet, so a test's stand-in stays.
#pragma once

template <class Slot, class Value>
inline void Seam_SetIfEmpty(Slot& slot, Value value) {
    if (slot == nullptr) slot = value;
}
