// Providers: the one interface through which the code below a subsystem
// reaches it at run time.
//
// - Each provider is an interface class declared once, in the lowest area
//   that calls it, beside a null object that answers as if the subsystem
//   did not exist (nothing happens, "no", empty). The null object is the
//   default, so a caller calls through the provider without checking it.
// - The subsystem's real provider is installed once at start-up; the wiring
//   test (tests/host/wiring_test.cpp) fails when a provider is still the null
//   object in the program.
// - A test replaces a whole provider for its scope with ProviderScope and a
//   class derived from the null object that overrides what it watches.
#pragma once

#include <type_traits>

// The slot behind a provider's accessor and setter: the installed provider,
// the null object when none is. Constant-initialised (declare it constinit),
// so a provider can be reached from any static initialiser.
template <class Interface, class NullObject>
class ProviderSlot {
public:
    constexpr ProviderSlot() = default;
    ProviderSlot(const ProviderSlot&) = delete;
    ProviderSlot& operator=(const ProviderSlot&) = delete;

    Interface& Get() const { return *m_current; }
    // Installs `provider` (null: the null object) and returns the one before.
    Interface* Set(Interface* provider) {
        Interface* previous = m_current;
        m_current = provider != nullptr ? provider : &m_null;
        return previous;
    }
    bool IsNull() const { return m_current == &m_null; }

private:
    NullObject m_null;
    Interface* m_current = &m_null;
};

// Installs `provider` through its setter (which returns the one before) for
// the lifetime of the scope, then puts the one before back.
template <class Interface>
class ProviderScope {
public:
    using Setter = Interface* (*)(Interface*);
    ProviderScope(Setter set, std::type_identity_t<Interface>* provider) : m_set(set), m_previous(set(provider)) {}
    ~ProviderScope() { m_set(m_previous); }
    ProviderScope(const ProviderScope&) = delete;
    ProviderScope& operator=(const ProviderScope&) = delete;

private:
    Setter m_set;
    Interface* m_previous;
};
