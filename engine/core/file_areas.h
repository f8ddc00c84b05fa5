// Script file names mapped into the save area and the game's bundle.
#pragma once

#include <string>

// A script file name mapped into the save area or the game's bundle; false
// (path empty) when the name is empty, absolute or leaves the area through
// "..". Backslashes count as separators.
bool OSFile_MapSave(const char* name, std::string* path);
bool OSFile_MapBundle(const char* name, std::string* path);
// The name maps to an existing regular file there.
bool OSFile_SaveExists(const char* name);
bool OSFile_BundleExists(const char* name);
// Roots used instead of the save area and the game directory (tests); empty
// texts restore the defaults.
void OSFile_SetRoots(const char* saveRoot, const char* bundleRoot);
