// Offers the game's compiled code to the engine at start-up: every data file
// without bytecode that names this code's game id binds it.
#include "engine/code/game_code_provider.h"
#include "engine/code/link_record.h"
#include "game/core/game_code.h"

namespace {

class CGameCodeProvider : public IGameCodeProvider {
public:
    const CodeLinkTable* Source(uint32_t* gameId, const char** error) override {
        static std::string why;
        const CodeLinkTable* table = GameCode_LinkTable(&why);
        *gameId = GameCode_Id();
        if (table == nullptr) *error = why.c_str();
        return table;
    }
    bool Carried() override { return true; }
};

constinit CGameCodeProvider g_provider;

struct Install {
    Install() { GameCode_SetProvider(&g_provider); }
} g_install;

}  // namespace
