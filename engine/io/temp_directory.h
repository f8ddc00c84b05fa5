// The temporary folder the builtin variable temp_directory reports.
#pragma once

// Reads $TMPDIR, else $TMP, else "/tmp" (no trailing separator).
void TempDirectory_Init();
// A new memory-manager copy of the folder.
char* TempDirectory_Get();
// Reads the folder and installs the input/output provider that answers it.
void Files_Install();
