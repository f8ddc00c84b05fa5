// cArray: the engine's growable array of element pointers. Releasing an
// element is virtual: the plain array only forgets it, cOwningArrayDelete
// deletes it and cOwningArrayFree frees it with MemoryManager::Free.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/memory/memory_manager.h"

template <typename T>
class cArray {
public:
    cArray() = default;
    virtual ~cArray() { Clear(); }
    cArray(const cArray&) = delete;
    cArray& operator=(const cArray&) = delete;

    // Releases element i; false when i is out of range or there are no items.
    virtual bool ReleaseElement(int64_t i) {
        if (!Valid(i)) return false;
        m_items[i] = nullptr;
        return true;
    }

    // Elements at and beyond a smaller length are released; new entries are
    // null. False (nothing changed) for a negative length or when out of memory.
    bool SetLength(int64_t length) {
        if (length == m_length) return true;
        if (length < 0 || static_cast<uint64_t>(length) > SIZE_MAX / sizeof(T*)) return false;
        if (length == 0) {
            for (int64_t i = 0; i < m_length; ++i) ReleaseElement(i);
            MemoryManager::Free(m_items);
            m_items = nullptr;
            m_length = 0;
            return true;
        }
        if (length > m_length) {
            void* grown = MemoryManager::Realloc(m_items, static_cast<size_t>(length) * sizeof(T*),
                                                 "Files\\Platform\\cArray", 77);
            if (!grown) return false;
            m_items = static_cast<T**>(grown);
            std::memset(m_items + m_length, 0, static_cast<size_t>(length - m_length) * sizeof(T*));
        } else {
            for (int64_t i = length; i < m_length; ++i) ReleaseElement(i);
            // A failed shrink keeps the larger block, which still holds every entry.
            if (void* shrunk = MemoryManager::Realloc(m_items, static_cast<size_t>(length) * sizeof(T*),
                                                      "Files\\Platform\\cArray", 77))
                m_items = static_cast<T**>(shrunk);
        }
        m_length = length;
        return true;
    }

    // Releases every element and frees the items.
    void Clear() {
        if (m_length == 0) return;
        for (int64_t i = 0; i < m_length; ++i) ReleaseElement(i);
        MemoryManager::Free(m_items);
        m_items = nullptr;
        m_length = 0;
    }

    int64_t Length() const { return m_length; }
    T** Items() const { return m_items; }
    // Element i, or null when out of range.
    T* Get(int64_t i) const { return Valid(i) ? m_items[i] : nullptr; }
    // Stores element i without releasing what was there; false when out of range.
    bool Set(int64_t i, T* element) {
        if (!Valid(i)) return false;
        m_items[i] = element;
        return true;
    }
    T*& operator[](int64_t i) { return m_items[i]; }

protected:
    bool Valid(int64_t i) const { return m_items && i >= 0 && i < m_length; }

    int64_t m_length = 0;
    T** m_items = nullptr;
};

// Owns its elements: releasing one deletes it.
template <typename T>
class cOwningArrayDelete : public cArray<T> {
public:
    ~cOwningArrayDelete() override { this->Clear(); }
    bool ReleaseElement(int64_t i) override {
        if (!this->Valid(i)) return false;
        delete this->m_items[i];
        this->m_items[i] = nullptr;
        return true;
    }
};

// Owns memory-manager blocks: releasing one frees it.
template <typename T>
class cOwningArrayFree : public cArray<T> {
public:
    ~cOwningArrayFree() override { this->Clear(); }
    bool ReleaseElement(int64_t i) override {
        if (!this->Valid(i)) return false;
        MemoryManager::Free(const_cast<void*>(static_cast<const void*>(this->m_items[i])));
        this->m_items[i] = nullptr;
        return true;
    }
};
