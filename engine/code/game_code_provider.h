// The game's compiled code that the program carries, offered to every data
// file: a file without bytecode whose general header names a game id binds it
// (DataFile_Load); other files run as if the program carried none. The game
// installs its provider once at start-up (a static initialiser of its own);
// until then, and in programs without the game, the null object offers none.
#pragma once

#include <cstdint>

#include "engine/core/provider.h"

struct CodeLinkTable;

class IGameCodeProvider {
public:
    // The record (null when the code is unusable, with a reason in *error)
    // and the game id, a hash of the ordered code names.
    virtual const CodeLinkTable* Source(uint32_t* gameId, const char** error) = 0;
    // False when the program carries no game code at all.
    virtual bool Carried() = 0;

protected:
    ~IGameCodeProvider() = default;
};

// No game code.
class CNullGameCodeProvider : public IGameCodeProvider {
public:
    const CodeLinkTable* Source(uint32_t*, const char**) override { return nullptr; }
    bool Carried() override { return false; }
};

// The installed provider (the null object until one is installed).
IGameCodeProvider& GameCode_Provider();
// Installs a provider (null: the null object) and returns the one before.
IGameCodeProvider* GameCode_SetProvider(IGameCodeProvider* provider);
// True while the null object answers.
bool GameCode_ProviderIsNull();
