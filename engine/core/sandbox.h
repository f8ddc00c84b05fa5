// The file sandbox's two whitelists: paths the user chose for reading or for
// writing (file dialogs, extensions, the async group option) and folders they
// cover.
#pragma once

enum SandboxList { SANDBOX_READ = 0, SANDBOX_WRITE = 1 };

// Adds a full path (a folder covers everything below it).
void Sandbox_AddWhitelistEntry(SandboxList list, const char* path, bool isFolder);
// A folder entry covers paths below it (whole components, case kept); a file
// entry matches the whole path in any letter case.
bool Sandbox_IsWhitelisted(SandboxList list, const char* path);
// The same looking at folder entries only.
bool Sandbox_IsUnderWhitelistDir(SandboxList list, const char* path);
// The sandbox switch (options bit 28): set once the game's options load.
void Sandbox_SetDisabled(bool disabled);
bool Sandbox_IsDisabled();
