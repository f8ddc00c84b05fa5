// Game data file: the file image (read once, kept for the whole run; loaders
// keep pointers into it), the options.ini path, the debug companion file, the
// pre-scan and the main pass over the chunks.
//
// File layout: "FORM" (or its bytes reversed), uint32 form length (file size
// minus 8), then chunks {4-byte tag, uint32 length, data} back to back up to
// the end of the file. Every integer is little-endian; every string field is
// a uint32 offset from byte 0 of the file (0: no string) of a zero-terminated
// UTF-8 text.
//
// Nothing here ends the process: every failure returns false and leaves a
// message naming what is wrong in DataFile_Error(); the caller shows it and
// ends with exit code 1. A damaged file (wrong form length, a chunk running
// past the end, an offset or count outside the file or its chunk, an unknown
// chunk tag, a name of FUNC/VARI that cannot be resolved) never loads as a
// success.
//
// Start-up order: DataFile_Load (read + pre-scan, before the window exists),
// later DataFile_MainPass (every chunk to its loader, then the link step),
// DataFile_Free at shut-down. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/hook_list.h"

// --- loading -------------------------------------------------------------------
// Reads the game file `path` whole (or takes the embedded data of the compiled
// code's link record), works out the options.ini and debug companion paths,
// reads the companion when present and runs the pre-scan. False on any
// failure; DataFile_Error() tells which ("Unable to find game!!: <path>" when
// the file cannot be read).
bool DataFile_Load(const char* path);
// The main pass over the loaded image and the link step (LoadGameData).
bool DataFile_MainPass();
// Frees the image, the companion file and every table of this file; the
// loaders' own tables are theirs to free.
void DataFile_Free();
// Message of the last failure, "" when none.
const char* DataFile_Error();
// A chunk loader's own message for its failure (kept as the pass's error);
// returns false.
bool DataFile_LoadFailure(const char* text);

// --- steps (DataFile_Load and DataFile_MainPass run these) -----------------------
// Reads the file into a new image (replacing none: an image already loaded is
// kept and true returned). Logs "Reading File %s\n", then "Loaded File %s(%d)\n"
// or, on the release console, "FAILED to load File %s\n".
bool DataFile_ReadImage(const char* path);
// Makes a copy of `size` bytes at `data` the image (embedded data; linking
// writes ids into the image, so it is always the engine's own copy).
void DataFile_UseImage(const uint8_t* data, size_t size);
// The pre-scan: string table, general header (and builtin registration),
// code presence, variable names, extensions. The builtins are registered by
// the function table's installed registration (Function_RegisterAll) right
// after the first general header; when none is installed, or it registers
// nothing, the pre-scan fails with "no builtin functions registered: ...".
bool LoadGame_PreScan(const uint8_t* image, size_t size);
// Logs "LoadGameData()\n" and runs the main pass on the loaded image.
bool LoadGameData();
// The main pass: every chunk to its loader, then the link step. True when the
// form is sound, every chunk was known and every loader succeeded.
bool LoadGameData_ProcessChunks(const uint8_t* image, size_t size);

// --- main-pass steps of other subsystems ---------------------------------------
// With a compiled-code link record the main pass asks the host provider
// (engine/datafile/host_provider.h) for the global object once the variable
// tables are remade from the record's counts.
//
// Subsystems that each clear their tables at the start of a main pass (the
// object table, asset tables, option defaults, camera state), take their
// values from the general header once its main pass has read it
// (GeneralInfo_State(): the instances their last id, the rooms their order
// and last tile id), or finish after the chunk walk (fallback texture group,
// distance-field font shader), add themselves here from their installs.
// Kept across DataFile_Free.
struct DataFileHookLists {
    HookList resetAssets;
    HookList headerLoaded;
    HookList afterChunks;
};
DataFileHookLists& DataFile_HookLists();

// --- the image ---------------------------------------------------------------------
const uint8_t* DataFile_Image();  // null when none is loaded
size_t DataFile_ImageSize();
// True when start <= p <= end of the image (strings there are never freed).
bool Wad_ContainsPointer(const void* p);
// Text of a string offset: null for 0, and null for an offset outside the
// image or a text without its terminator inside the image.
const char* DataFile_GetString(uint32_t offset);
// Paths worked out from the game file path (empty before a load).
const char* DataFile_GamePath();
const char* DataFile_OptionsIniPath();   // options.ini beside the game file
const char* DataFile_DebugFilePath();    // <game file without extension>.zmdebug
const char* DataFile_WorkingDirectory(); // game file's directory with a trailing '/'
// Path rules, for the start-up and for tests: the text from the last '/'
// (else the last '\\') is replaced by "/options.ini"; the text from the last
// '.' by ".zmdebug".
void DataFile_MakeOptionsIniPath(const char* gamePath, char* out, size_t outSize);
void DataFile_MakeDebugFilePath(const char* gamePath, char* out, size_t outSize);

// --- what the chunks gave ------------------------------------------------------------
// General header format version (byte 1 of the general chunk; 0 before one).
int32_t DataFile_FormatVersion();
bool DataFile_HasCodeChunk();
// String table (STRG): count and the text of entry i (null outside). An
// entry's offset points at its uint32 length; the text follows it.
uint32_t DataFile_StringCount();
const char* DataFile_StringAt(uint32_t index);
// Global initialisation code list (GLOB) and game-end code list (QXEN).
uint32_t DataFile_GlobalInitCount();
int32_t DataFile_GlobalInitCode(uint32_t index);
uint32_t DataFile_GameEndCount();
int32_t DataFile_GameEndCode(uint32_t index);
// Feature names (FEAT).
uint32_t DataFile_FeatureCount();
const char* DataFile_FeatureName(uint32_t index);
// The texture-page chunk's data (TPAG), for the texture loader; null when none.
const uint8_t* DataFile_TexturePageData(size_t* length);

// --- the data file's own chunk loaders (entries of the dispatch table) ---------------
bool DataFile_LoadStringTable(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);  // STRG
bool DataFile_MarkCodeChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);    // CODE, pre-scan
bool DataFile_ConvertCode(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);      // CODE, main pass
bool DataFile_LoadGlobalInit(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);   // GLOB
bool DataFile_LoadGameEnd(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);      // QXEN
bool DataFile_LoadFeatures(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);     // FEAT
bool DataFile_KeepTexturePages(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize); // TPAG
bool DataFile_SkipNineSlice(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);    // NINE
bool DataFile_LoadVariables(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);    // VARI, pre-scan

