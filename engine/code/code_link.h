// Links from scripts to their code objects and from code objects to their
// bytecode, and the generation that counts every change of them.
//
// The interpreter's call entries keep the callee they last found (script,
// code object, buffer, compact form) and trust it while the generation is
// the one they saw. Every way such a link can change moves the generation
// on: assigning a CodeLink field, adding or dropping scripts of the table,
// destroying a script, code object or buffer, releasing a buffer's
// prepared tables, and setting a buffer's entry offset.
//
// Main thread only.
#pragma once

#include <cstdint>

// The generation of script and code links; never the same value again
// after any change (a 64-bit count does not wrap).
inline uint64_t g_codeLinkGeneration = 1;
inline uint64_t Code_LinkGeneration() { return g_codeLinkGeneration; }
inline void Code_LinksChanged() { ++g_codeLinkGeneration; }

// A pointer field that moves the link generation on whenever it is
// assigned. Reads behave as the plain pointer.
template <typename T>
class CodeLink {
public:
    CodeLink() = default;
    CodeLink(T* target) : m_target(target) {}  // implicit: stands for the plain pointer
    CodeLink(const CodeLink&) = delete;
    CodeLink& operator=(const CodeLink&) = delete;
    CodeLink& operator=(T* target) {
        m_target = target;
        Code_LinksChanged();
        return *this;
    }
    operator T*() const { return m_target; }  // implicit: stands for the plain pointer
    T* operator->() const { return m_target; }
    T* Get() const { return m_target; }

private:
    T* m_target = nullptr;
};
