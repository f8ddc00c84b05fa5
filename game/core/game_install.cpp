// Offers the game's compiled code to the engine at start-up: every data file
// without bytecode that names this code's game id binds it.
#include "engine/code/link_record.h"
#include "game/core/game_code.h"

namespace {

const CodeLinkTable* GameCodeSource(uint32_t* gameId, const char** error) {
    static std::string why;
    const CodeLinkTable* table = GameCode_LinkTable(&why);
    *gameId = GameCode_Id();
    if (table == nullptr) *error = why.c_str();
    return table;
}

struct Install {
    Install() { Code_SetGameCodeSource(&GameCodeSource); }
} g_install;

}  // namespace
