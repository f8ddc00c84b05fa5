// The chunk loaders of the code's chunks: CODE (bytecode) and EXTN (extensions).
#pragma once

#include <cstddef>
#include <cstdint>

// Registers both with the chunk dispatch table. The CODE pre-scan marks the
// chunk; its main pass (after converting older bytecode) checks every entry,
// a damaged one failing the load with its message, and sets the chunk for
// the code objects. The EXTN pre-scan reads the packages and binds them.
void CodeChunks_RegisterLoaders();
// True while the CODE loaders above are registered: the link step then checks
// every reference chain against the code before linking it.
bool CodeChunks_CodeLoadersRegistered();
