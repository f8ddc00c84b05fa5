// The method values' prototype for tests without the interpreter: the object
// base takes it from the runner's provider, which the interpreter installs
// (VM_InstallTryOps). Without it, CMethodPrototypeRunner answers as the null
// object does, with the code layer's "[[Method]]" prototype.
#pragma once

#include <optional>

#include "engine/code/method.h"
#include "engine/core/provider.h"
#include "engine/value/runner_provider.h"

class CMethodPrototypeRunner : public CNullRunnerProvider {
public:
    ZMObjectBase* MethodPrototype() override { return Method_GetPrototype(); }
};

// Installs a CMethodPrototypeRunner for its lifetime unless a runner is in place.
class MethodPrototypeScope {
public:
    MethodPrototypeScope() {
        if (Runner_ProviderIsNull()) m_installed.emplace(Runner_SetProvider, &m_runner);
    }

private:
    CMethodPrototypeRunner m_runner;
    std::optional<ProviderScope<IRunnerProvider>> m_installed;
};
