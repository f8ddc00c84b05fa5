// Filling a service seam (a function pointer another subsystem calls through)
// only when it is empty, so an entry a test set stays.
#pragma once

template <class Slot, class Value>
inline void Seam_SetIfEmpty(Slot& slot, Value value) {
    if (slot == nullptr) slot = value;
}
