// Thread-local slots on pthread keys.
#include "platform/thread/tls_slot.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <pthread.h>

// Hands out pthread keys as signed slot numbers, leaving -1 free to mean failure. Keys get no
// destructor, so a value still set when its thread ends is not released here.
int32_t NativeTls_Alloc() {
    pthread_key_t key;
    if (pthread_key_create(&key, nullptr) != 0) return -1;
    if (key > static_cast<pthread_key_t>(INT32_MAX)) {
        pthread_key_delete(key);
        return -1;
    }
    return static_cast<int32_t>(key);
}

int NativeTls_Free(int32_t slot) {
    // Rejects the -1 of a failed NativeTls_Alloc before the cast could turn it into a huge key.
    if (slot < 0 || slot >= PTHREAD_KEYS_MAX) return EINVAL;
    return pthread_key_delete(static_cast<pthread_key_t>(slot));
}

int NativeTls_Set(int32_t slot, void* value) {
    if (slot < 0 || slot >= PTHREAD_KEYS_MAX) return EINVAL;
    return pthread_setspecific(static_cast<pthread_key_t>(slot), value);
}

void* NativeTls_Get(int32_t slot) {
    if (slot < 0 || slot >= PTHREAD_KEYS_MAX) return nullptr;
    return pthread_getspecific(static_cast<pthread_key_t>(slot));
}
