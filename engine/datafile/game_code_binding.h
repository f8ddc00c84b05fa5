// Decides, for a loaded data file image, whether it binds the game's compiled
// code that the program carries, and installs or removes that code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What a data file image says about compiled code.
struct DataFileCodeNeeds {
    bool hasBytecode = false;  // a CODE chunk with at least one entry
    uint32_t gameId = 0;       // the general header's game id (0: none)
};

// Reads the CODE chunk's entry count and the GEN8 game id; false when the
// image is no chunk container (the load reports that itself).
bool DataFile_ReadCodeNeeds(const uint8_t* image, size_t size, DataFileCodeNeeds* needs);

// With a game code source installed (Code_SetGameCodeSource): a file with
// bytecode or without a game id runs without compiled code; a file without
// bytecode whose game id equals the program's gets the compiled code; any
// other id is refused with a message naming both ids. Without a source
// nothing changes. False with `error` set when the file is refused.
bool DataFile_BindGameCode(const uint8_t* image, size_t size, std::string* error);
