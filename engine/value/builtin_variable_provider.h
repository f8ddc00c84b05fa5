// The builtin-variable table (engine/code) as the variable names below it
// reach it: name -> index and index -> name. The table installs its provider
// when its registration ends (BuiltinVariable_EndTable, run at start-up);
// until then, and in tests that install none, the null object answers: no
// name is a builtin variable's and no index has a name.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class IBuiltinVariableProvider {
public:
    // The builtin variable's index of a name, or -1.
    virtual int32_t Find(const char* name) = 0;
    // The name of a builtin variable's index, or null.
    virtual const char* Name(int32_t index) = 0;

protected:
    ~IBuiltinVariableProvider() = default;
};

// No table: no builtin variables.
class CNullBuiltinVariableProvider : public IBuiltinVariableProvider {
public:
    int32_t Find(const char*) override { return -1; }
    const char* Name(int32_t) override { return nullptr; }
};

// The installed provider (the null object until one is installed).
IBuiltinVariableProvider& BuiltinVariable_Provider();
// Installs a provider (null: the null object) and returns the one before.
IBuiltinVariableProvider* BuiltinVariable_SetProvider(IBuiltinVariableProvider* provider);
// True while the null object answers.
bool BuiltinVariable_ProviderIsNull();
