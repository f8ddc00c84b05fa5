// The file builtins: text and binary files, the file system, ini files and
// zip archives, registered together.
#pragma once

// Clears the text and binary slots and registers every file builtin.
void FileBuiltins_Register();
// Closes every binary file (written back when writable) at shut-down.
void File_CloseAll();

// The registration of each group.
void FileText_RegisterBuiltins();
void FileBin_RegisterBuiltins();
void FileSystem_RegisterBuiltins();
void Ini_RegisterBuiltins();
void Zip_RegisterBuiltins();
// Closes every text file without writing it (registration, tests).
void FileText_Reset();
