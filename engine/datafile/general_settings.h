// The game's global settings: the general chunk (GEN8, also GEN7 and GENL),
// the options chunk (OPTN), the language chunk (LANG) and options.ini.
//
// Order at start-up: options.ini (while the game file is located), the
// general header's pre-scan fields, then in the main pass the option
// defaults, the rest of the general chunk and the options chunk. Each loader
// checks every offset, count and string against the chunk and the file image
// before it reads; a malformed chunk is logged on the release console,
// changes nothing it could not read and makes the loader return false.
//
// String fields are unsigned 32-bit offsets from the first byte of the file
// image, each naming a zero-terminated text inside the image.
//
// Values the engine's other parts already keep are written into their own
// records (Process_Settings, Error_State, Value_State, Run_FrameSettings,
// GameVariables_State, Window_State and the window colour, the game-speed
// time source, the registration context of the function table, the
// name-table format), the room order and last ids of the rooms and
// instances, and the default draw colour.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class IniFile;

// --- general chunk -------------------------------------------------------------

struct GeneralHeader {
    const uint8_t* chunk = nullptr;  // the general header of the loaded image
    size_t chunkLength = 0;
    bool quiet = false;        // byte 0 nonzero
    int32_t formatVersion = 0; // byte 1
    std::string configName = "Default";
    std::string gameName;
    std::string displayName;
    int32_t gameId = 0;
    uint8_t afterGameId[16] = {};  // the 16 bytes kept after the game id
    int32_t highestInstanceId = 0;
    int32_t highestTileId = 0;
    int32_t majorVersion = 0;
    int32_t windowWidth = 800;
    int32_t windowHeight = 480;
    uint32_t windowFlags = 2;      // bit 0 cleared under -inawindow
    bool externalSandboxed = false;  // information flag bit 12 (never cleared)
    bool roamingSaveArea = false;    // information flag bit 13
    bool extensionQueryFlag = false; // information flag bit 16
    uint64_t field104 = 0;           // format version 11+
    uint64_t featureFlags = ~uint64_t{0};  // format version 12+, else all bits
    uint32_t field120 = 0;           // format version 13+
    uint32_t field124 = 0;           // format version 14+
    bool currentBytecode = false;    // format version 15+
    bool version2 = false;           // major version 2 or more
    std::vector<int32_t> roomOrder;
    bool hasGameSpeed = false;
    float gameSpeed = 0.0f;          // frames per second
};

GeneralHeader& GeneralInfo_State();
// Clears the game id and the 16 bytes after it (end of every pass).
void GeneralInfo_ClearGameId();

// Room-order position by format version: where the count lies (the room
// indices follow it).
size_t GeneralInfo_RoomOrderOffset(int32_t formatVersion);

// Pre-scan part of the header (GEN7, GEN8, GENL): quiet flag, names, game id,
// information flags, display name, feature flags, window size and flags, the
// current-bytecode flag and the version-2 flag; also tells the function
// table's registration about the sandbox and the version-2 flag and selects
// the name-table layout. The caller logs "InitTSKFunctions\n" and registers
// the builtins after it. False (nothing applied) when the chunk is too short
// for its format version or a string offset is bad.
bool GeneralInfo_PreScan(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);

// Main-pass part of GEN8: format version, game id and the 16 bytes after it,
// highest instance and tile ids, window size and flags (format 8+), the room
// order and, with format 14+ and the version-2 flag, the game speed (which is
// also set on the game-speed time source).
bool GeneralInfo_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);

// --- options chunk ---------------------------------------------------------------

// Option flag bits (current form).
enum OptionFlag : uint32_t {
    OPTION_FULLSCREEN = 0,
    OPTION_AUDIO_ENABLED = 2,
    OPTION_SHOW_CURSOR = 4,
    OPTION_ALT_ENTER_FULLSCREEN = 9,
    OPTION_PAUSE_WHEN_INACTIVE = 15,
    OPTION_EVERY_ERROR_ABORTS = 21,
    OPTION_COLLISION_COMPATIBILITY = 27,
    OPTION_FILE_SANDBOX_OFF = 28,
    OPTION_ARRAY_COPY_ON_WRITE = 29,
};

// Bits on by default: 4, 9, 10 to 14, 16, 18 and 29.
constexpr uint32_t kOptionDefaultFlags = 0x20057E10u;

struct OptionsState {
    uint32_t flags = kOptionDefaultFlags;  // current-form bits
    int32_t valueA = 100;
    int32_t windowColour = 0xFFFFFF;  // BGR; Window_SetColour adds alpha 255
    int32_t valueB = 0;
    int32_t valueC = 0;
    uint32_t stringOffset = 0;
    bool nonzeroValue = true;
    // "@@VersionMajor" .. "@@VersionRevision".
    int32_t versionMajor = 0;
    int32_t versionMinor = 0;
    int32_t versionBuild = 0;
    int32_t versionRevision = 0;
    // "@@DrawColour" (current and default draw colour).
    bool hasDrawColour = false;
    uint32_t drawColour = 0;
    // Every other constant, in chunk order.
    std::vector<std::pair<std::string, std::string>> constants;
};

OptionsState& Options_State();

namespace datafile_detail {
// Options_State().flags, for the inline read below (the collision tests ask
// for the compatibility mode on every query).
extern const uint32_t* const g_optionFlags;
}  // namespace datafile_detail

inline bool Options_Flag(OptionFlag bit) { return ((*datafile_detail::g_optionFlags >> bit) & 1u) != 0; }

// Defaults at the start of every main pass: every option except audio
// enabled, collision compatibility, file sandbox off and array copy-on-write
// takes its default, the constants are cleared and the error display is
// switched on again.
void Options_ResetDefaults();

enum OptionsChunkResult { OPTIONS_CHUNK_LOADED, OPTIONS_CHUNK_IGNORED, OPTIONS_CHUNK_MALFORMED };
// OPTN in either form. Ignored (every option keeps its default) when the
// current form's version is not 2; malformed (logged) when a field or the
// constant list does not fit the chunk.
OptionsChunkResult Options_ReadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);
// Options_ReadChunk; true only when the chunk was loaded.
bool Options_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);

// Unsigned 32-bit integer in C notation (decimal, 0x hexadecimal, leading-0
// octal; a leading minus negates modulo 2^32); 0 when there are no digits.
uint32_t Options_ParseUnsigned(const char* text);
// Decimal integer as atoi reads it (blanks, sign, digits up to the first
// other character), saturated to the 32-bit range; 0 when there are no digits.
int32_t Options_ParseInt(const char* text);

// --- language chunk ------------------------------------------------------------

struct LanguageEntry {
    std::string name;
    std::string region;
    std::vector<std::string> entries;
};

struct LanguageState {
    int32_t current = -1;  // -1: no languages
    std::vector<std::string> entryNames;
    std::vector<LanguageEntry> languages;
};

LanguageState& Language_State();
// Empties the table (each LANG chunk starts from an empty one).
void Language_Reset();
bool Language_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize);

// --- options.ini -----------------------------------------------------------------

struct OptionsIniState {
    int32_t vertexBufferMethod = -1;   // 0..2 when read
    int32_t alternateSyncMethod = 0;
    bool orientLandscape = true;
    bool orientLandscapeFlipped = true;
    bool orientPortrait = true;
    bool orientPortraitFlipped = true;
};

OptionsIniState& OptionsIni_State();

// The options.ini path beside the game file: the text from the last '/' (else
// the last '\') replaced by "/options.ini"; a path without either gives
// "options.ini" in the current directory.
std::string Options_IniPathFor(const char* gameFilePath);

// Applies a parsed options.ini: the PreGraphicsInitFile keys of every section
// and the Windows keys, then the DEFAULT keys.
void Options_ReadIniDefaults(const IniFile& ini);

// When the file exists: reads it, keeps it for the run (Options_IniFile) and
// applies it. False when there is no such file (not an error). The data
// file's loader writes the "Checking if INIFile exists" lines.
bool Options_LoadIni(const char* path);
// The ini file read by Options_LoadIni, or null.
const IniFile* Options_IniFile();

// Pieces of a PreGraphicsInitFile list ('|'-separated, empty pieces skipped)
// that stay inside the program's folder, normalised and relative to it,
// joined again with '|'. A piece that is absolute or climbs out of the folder
// is refused with a line on the release console.
std::string Options_FilterLibraryList(const char* list);

// --- chunk dispatch ----------------------------------------------------------------

// Registers the loaders with the chunk dispatch table: GEN7, GEN8 and GENL
// pre-scan GeneralInfo_PreScan; GEN8 main pass GeneralInfo_Load; OPTN and LANG
// main pass. For the dispatch an ignored OPTN (unknown form version) counts
// as read; only a malformed one fails the pass.
void GeneralSettings_RegisterLoaders();


