// The frame lock.
#include "engine/memory/frame_lock.h"

#include "engine/memory/mutex.h"

// Creates the frame lock on the first FrameLock_Get call, which also sets g_pBufferMutex, null
// until then.
Mutex* g_pBufferMutex = nullptr;

Mutex& FrameLock_Get() {
    static Mutex* const lock = [] {
        static Mutex frameLock("g_pBufferMutex");
        g_pBufferMutex = &frameLock;
        return &frameLock;
    }();
    return *lock;
}
