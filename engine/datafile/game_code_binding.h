// Decides, for a loaded data file image, whether it binds the game's compiled
// code that the program carries, and installs or removes that code.
#pragma once

#include <cstddef>
#include <string>

#include "engine/datafile/code_references.h"

// With game code offered (the game code provider, game_code_provider.h): a file that
// names no code, or carries bytecode, runs without compiled code whatever its
// game id; a file that names code without bytecode gets the compiled code
// when every code it names is in the program's code table at its index, of
// the kind its use needs and, where the file implies the name, under that
// name. Otherwise the file is refused with "Error on load\nUnable to find
// function <name>\n" naming the first code missing (and both game ids when
// they differ). Without a source nothing changes. False with `error` set when
// the file is refused.
bool DataFile_BindGameCode(const uint8_t* image, size_t size, std::string* error);
