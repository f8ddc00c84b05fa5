// The string table the interpreter's push.s reads, as the code reaches the
// data file above it. The data file installs its provider when it loads a
// string table (DataFile_LoadStringTable); until then, and in tests that install
// none, the null object answers: there are no strings.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

class IStringTableProvider {
public:
    // The text of entry `index`; null when there is none.
    virtual const char* String(uint32_t index) = 0;

protected:
    ~IStringTableProvider() = default;
};

// No string table.
class CNullStringTableProvider : public IStringTableProvider {
public:
    const char* String(uint32_t) override { return nullptr; }
};

// The installed provider (the null object until one is installed).
IStringTableProvider& StringTable_Provider();
// Installs a provider (null: the null object) and returns the one before.
IStringTableProvider* StringTable_SetProvider(IStringTableProvider* provider);
// True while the null object answers.
bool StringTable_ProviderIsNull();
