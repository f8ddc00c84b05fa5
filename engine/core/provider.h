// Providers: the one interface through which the code below a subsystem
// reaches it at run time.
//
// - Each provider is an interface class declared once, in the lowest area
//   that calls it, beside a null object that answers as if the subsystem
//   did not exist (nothing happens, "no", empty). The null object is the
//   default, so a caller calls through the provider without checking it.
// - The subsystem's real provider is installed once at start-up, whatever
//   was installed before; the wiring test (tests/host/wiring_test.cpp) fails
//   when a provider is still the null object in the program.
// - A test replaces a whole provider for its scope with ProviderScope and a
//   class derived from the null object that overrides what it watches. The
//   scope's provider is a substitute: it still answers after a start-up run
//   inside the scope has installed the program's own.
#pragma once

#include <type_traits>

namespace provider_detail {
// What a provider's setter does when called: the program's install (the
// start-up, or a plain call), or a ProviderScope putting its substitute in
// place or taking it away again. Set by ProviderScope around its calls only.
enum class SetMode { Install, Substitute, EndSubstitute };
inline constinit SetMode g_setMode = SetMode::Install;
}  // namespace provider_detail

// The slot behind a provider's accessor and setter: the installed provider,
// the null object when none is, and over both a substitute a test put in
// place with a ProviderScope, which answers until its scope ends whatever is
// installed meanwhile (a start-up run inside the scope installs the
// program's providers under it). Constant-initialised (declare it
// constinit), so a provider can be reached from any static initialiser.
template <class Interface, class NullObject>
class ProviderSlot {
public:
    constexpr ProviderSlot() = default;
    ProviderSlot(const ProviderSlot&) = delete;
    ProviderSlot& operator=(const ProviderSlot&) = delete;

    Interface& Get() const { return *m_current; }
    // Installs `provider` (null: the null object) and returns the one before;
    // inside a ProviderScope's calls, puts its substitute in place (null: the
    // null object) or takes it away (null: no substitute), returning the
    // substitute before (null: none).
    Interface* Set(Interface* provider) {
        Interface* previous = nullptr;
        switch (provider_detail::g_setMode) {
            case provider_detail::SetMode::Install:
                previous = m_installed;
                m_installed = provider != nullptr ? provider : &m_null;
                break;
            case provider_detail::SetMode::Substitute:
                previous = m_substitute;
                m_substitute = provider != nullptr ? provider : &m_null;
                break;
            case provider_detail::SetMode::EndSubstitute:
                previous = m_substitute;
                m_substitute = provider;
                break;
        }
        m_current = m_substitute != nullptr ? m_substitute : m_installed;
        return previous;
    }
    bool IsNull() const { return m_current == &m_null; }

private:
    NullObject m_null;
    Interface* m_installed = &m_null;
    Interface* m_substitute = nullptr;
    Interface* m_current = &m_null;
};

// Puts `provider` (null: the null object) in place through its setter as a
// substitute for the lifetime of the scope, then puts back the substitute
// before (or none).
template <class Interface>
class ProviderScope {
public:
    using Setter = Interface* (*)(Interface*);
    ProviderScope(Setter set, std::type_identity_t<Interface>* provider)
        : m_set(set), m_previous(Call(set, provider, provider_detail::SetMode::Substitute)) {}
    ~ProviderScope() { Call(m_set, m_previous, provider_detail::SetMode::EndSubstitute); }
    ProviderScope(const ProviderScope&) = delete;
    ProviderScope& operator=(const ProviderScope&) = delete;

private:
    static Interface* Call(Setter set, Interface* provider, provider_detail::SetMode mode) {
        provider_detail::g_setMode = mode;
        Interface* previous = set(provider);
        provider_detail::g_setMode = provider_detail::SetMode::Install;
        return previous;
    }
    Setter m_set;
    Interface* m_previous;
};

// Installs `provider` through its setter (null: the null object) as the
// installed provider, not as a substitute, and puts the installed one before
// back when the scope ends: for a test whose own calls install the real
// provider meanwhile (an area's installer), which must then answer.
template <class Interface>
class ProviderKeep {
public:
    using Setter = Interface* (*)(Interface*);
    ProviderKeep(Setter set, std::type_identity_t<Interface>* provider) : m_set(set), m_previous(set(provider)) {}
    ~ProviderKeep() { m_set(m_previous); }
    ProviderKeep(const ProviderKeep&) = delete;
    ProviderKeep& operator=(const ProviderKeep&) = delete;

private:
    Setter m_set;
    Interface* m_previous;
};
