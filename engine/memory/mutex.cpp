// Mutex on std::recursive_mutex.
#include "engine/memory/mutex.h"

void Mutex::Init(const char*) {
    if (!m_section) m_section.emplace();
}

bool Mutex::Lock() {
    if (!m_section) return false;
    m_section->lock();
    return true;
}

bool Mutex::TryLock() { return m_section && m_section->try_lock(); }

void Mutex::Unlock() {
    if (m_section) m_section->unlock();
}
