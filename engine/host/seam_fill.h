// Filling a service seam (a function pointer another subsystem calls through)
// only when nothing has been put there yet, so a test's stand-in stays.
#pragma once

template <class T>
inline void Seam_SetIfEmpty(T*& slot, T* value) {
    if (slot == nullptr) slot = value;
}
