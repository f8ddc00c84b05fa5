// Linking code to the data file's names: the reference chains of the FUNC
// and VARI chunks (bytecode in the file), the code locals, and the link
// record of the compiled code (its name slots get their ids).
//
// Every chain step is checked to stay inside the image; a chain leaving it,
// an entry running past its chunk or a name that cannot be resolved fails
// with a message in LinkStep_Error() ("Error on load\nUnable to find
// function %s\n" and "... variable %s\n" for names). Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

// FUNC chunk: each entry's name resolved with Function_FindByName, its chain
// given the id; then (format 15 and above) the code locals.
bool FUNC_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
// VARI chunk (pre-scan): initialises the variable tables and links every
// entry; entries of the global instance type also enter the global-name list
// (once per name). A chunk of format 15+ shorter than 32 bytes makes empty tables and
// counts as loaded (the pre-scan goes on).
bool VARI_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);

// Counts the VARI chunk gave (0 before one).
int32_t LinkStep_VariGlobalCount();
int32_t LinkStep_VariInstanceCount();

// Start of the main pass, when the compiled code's link record exists: the
// variable tables are remade with the record's counts (a count below 1 keeps
// the VARI chunk's) and the record's first (global count) variable slots are
// registered as global names, their ids written into them.
void LinkStep_PrepareGlobals();
// End of the main pass: the link record's slots get their ids. True without
// a record.
bool LinkStep_LinkRecord();

// Format version the chain walks use (the general header's; set by the
// pre-scan, tests may set it).
void LinkStep_SetFormatVersion(int32_t version);
int32_t LinkStep_FormatVersion();

const char* LinkStep_Error();
void LinkStep_ClearError();
