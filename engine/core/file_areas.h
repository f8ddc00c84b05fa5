// Script file names mapped to full paths in the save area (read and written)
// and the game's bundle (read), under the file sandbox.
//
// Names are made full paths lexically ('\' counts as '/', relative names
// start at the current folder, "." and ".." are folded); folder tests compare
// whole path components. The save mapping sends names under the current or
// the working folder into the save area, keeps paths already in the save area
// (so mapping is idempotent), and otherwise refuses unless the sandbox is off
// or the user chose the path; a save-area path that passes through a symbolic
// link is refused. The bundle mapping sends names under the current or the
// working folder into the game folder.
#pragma once

#include <string>

// The mapped path (true), or false with an empty path when refused.
bool OSFile_MapSave(const char* name, std::string* path);
// The same without the debug-console lines (tests of existence, searches).
bool OSFile_MapSaveQuiet(const char* name, std::string* path);
bool OSFile_MapBundle(const char* name, std::string* path);
// The name maps to an existing regular file there (in the bundle: one that
// opens for reading at the moment of the call).
bool OSFile_SaveExists(const char* name);
bool OSFile_BundleExists(const char* name);
// Lookup order for reading: the save area when the file is there, else the
// bundle when it is there, else (createInSave) the save mapping. False when
// none applies.
bool OSFile_MapForRead(const char* name, std::string* path, bool createInSave);

// Roots used instead of the save area and the game directory (tests); empty
// texts restore the defaults.
void OSFile_SetRoots(const char* saveRoot, const char* bundleRoot);
// The folder of the game data file as loaded (empty: unset).
void OSFile_SetWorkingDirectory(const char* folder);
// The save area's full path without its final separator ("" when unknown).
std::string OSFile_SaveRoot();

// A full path, folded lexically; "" for an empty name.
std::string Path_Full(const char* name);
// `path` is `folder` or lies below it (both full paths).
bool Path_IsInside(const std::string& path, const std::string& folder);
