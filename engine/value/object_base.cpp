#include "engine/value/object_base.h"

#include "engine/memory/memory_manager.h"
#include "engine/value/value.h"

GCArrayThing::GCArrayThing() : ZMObjectBase(OBJECT_KIND_ARRAY) {
    m_array = static_cast<RefArray*>(MemoryManager::Alloc(sizeof(RefArray), VANTOR_HERE, true));
    m_array->m_wrapper = this;
}

GCArrayThing::~GCArrayThing() {
    if (!m_array) return;
    for (int32_t i = 0; i < m_array->m_length; ++i) RValue_FreeIfNeeded(&m_array->m_elements[i]);
    MemoryManager::Free(m_array->m_elements);
    MemoryManager::Free(m_array);
}
