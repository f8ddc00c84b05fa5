// General chunk (GEN8, GEN7, GENL): the pre-scan fields of the header and its
// main-pass part, and the settings services record.
#include "engine/datafile/general_settings.h"

#include <cmath>

#include "engine/code/function_table.h"
#include "engine/code/game_variables.h"
#include "engine/core/console.h"
#include "engine/core/frame_settings.h"
#include "engine/core/process.h"
#include "engine/core/time_source.h"
#include "engine/core/window_record.h"
#include "engine/datafile/data_file.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/settings_chunk_reader.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/variable_names.h"

using namespace settings_chunk;

namespace {

// Header offsets.
constexpr size_t kQuiet = 0;
constexpr size_t kFormatVersion = 1;
constexpr size_t kConfigName = 8;
constexpr size_t kHighestInstanceId = 12;
constexpr size_t kHighestTileId = 16;
constexpr size_t kGameId = 20;
constexpr size_t kAfterGameId = 24;
constexpr size_t kGameName = 40;
constexpr size_t kMajorVersion = 44;
constexpr size_t kWindowWidth = 60;
constexpr size_t kWindowHeight = 64;
constexpr size_t kWindowFlags = 68;
constexpr size_t kDisplayName = 100;
constexpr size_t kField104 = 104;
constexpr size_t kFeatureFlags = 112;
constexpr size_t kField120 = 120;
constexpr size_t kField124 = 124;

// These bits and kWindowFullScreen are tested in the same 32-bit word at kWindowFlags, which
// serves as both information flags and window flags.
constexpr uint32_t kInfoExternalSandboxed = 1u << 12;
constexpr uint32_t kInfoRoamingSaveArea = 1u << 13;
constexpr uint32_t kInfoExtensionQuery = 1u << 16;
constexpr uint32_t kWindowFullScreen = 1u;

// Bytes the pre-scan reads for a format version.
size_t PreScanLength(int32_t formatVersion) {
    // Each length is the end of the last field read for that format: 124 + 4 for field124, 120 + 4
    // for field120, 112 + 8 for the feature flags, 104 + 8 for field104, 100 + 4 for the display
    // name, and 68 + 4 for the window flags. A new field in the pre-scan needs its length here as
    // well.
    if (formatVersion >= 14) return 128;
    if (formatVersion >= 13) return 124;
    if (formatVersion >= 12) return 120;
    if (formatVersion >= 11) return 112;
    if (formatVersion >= 10) return 104;
    return 72;
}

// Optional text: offset 0 names none.
bool OptionalString(const uint8_t* file, size_t fileSize, uint32_t offset, std::string* out) {
    out->clear();
    return offset == 0 || FileString(file, fileSize, offset, out);
}

// The slot owns its text, so the old one is freed before it is replaced. `noneWhenEmpty` chooses
// whether an empty text is stored as null or as an empty string.
void ReplaceText(char*& slot, const std::string& text, bool noneWhenEmpty) {
    MemoryManager::Free(slot);
    slot = (noneWhenEmpty && text.empty()) ? nullptr : Mem_Strdup(text.c_str());
}

// Under forceWindowed only bit 0 is dropped: 7 becomes 6, and the other flags pass through.
uint32_t WindowFlagsFor(uint32_t raw) {
    return Process_Settings().forceWindowed ? (raw & ~kWindowFullScreen) : raw;
}

// The result is false in every case, so a caller can log and fail in one return statement.
bool Malformed(const char* what) {
    ReleaseConsole->Output("General chunk: %s\n", what);
    return false;
}

}  // namespace

GeneralHeader& GeneralInfo_State() { return DataFile_State().header; }

// The game id is held in two places, the header record and the game variables, and both must be
// cleared together.
void GeneralInfo_ClearGameId() {
    GeneralHeader& h = GeneralInfo_State();
    h.gameId = 0;
    std::memset(h.afterGameId, 0, sizeof h.afterGameId);
    GameVariables_State().gameId = 0;
}


// The count follows the fixed fields, so it moves as formats add fields. In format 13 it lies at
// 124 and the room indices start at 128.
size_t GeneralInfo_RoomOrderOffset(int32_t formatVersion) {
    if (formatVersion < 8) return 44;
    if (formatVersion <= 9) return 100;
    if (formatVersion == 10) return 104;
    if (formatVersion == 11) return 112;
    if (formatVersion == 12) return 120;
    if (formatVersion == 13) return 124;
    return 128;
}

bool GeneralInfo_PreScan(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    if (!ChunkInFile(chunk, length, file, fileSize) || !chunk) return Malformed("chunk lies outside the file");
    if (length < 2) return Malformed("header too short");
    const int32_t format = chunk[kFormatVersion];
    // This one test covers the fixed-offset reads below, each of which is made only for formats
    // whose length includes it.
    if (length < PreScanLength(format)) return Malformed("header too short for its format version");

    std::string configName, gameName, displayName;
    const uint32_t configOffset = U32(chunk + kConfigName);
    // The texts go into locals first, so that a bad offset in a later one leaves the shared record
    // untouched.
    if (!OptionalString(file, fileSize, configOffset, &configName) ||
        !OptionalString(file, fileSize, U32(chunk + kGameName), &gameName) ||
        (format >= 10 && !OptionalString(file, fileSize, U32(chunk + kDisplayName), &displayName))) {
        return Malformed("bad string offset");
    }
    // The offset is tested rather than the text: a nonzero offset that names an empty text keeps
    // the configuration name empty.
    if (configOffset == 0) configName = "Default";

    GeneralHeader& h = GeneralInfo_State();
    h.chunk = chunk;
    h.chunkLength = length;
    h.formatVersion = format;
    h.quiet = chunk[kQuiet] != 0;
    h.configName = configName;
    h.gameName = gameName;
    h.gameId = I32(chunk + kGameId);
    const uint32_t info = U32(chunk + kWindowFlags);
    if (info & kInfoExternalSandboxed) h.externalSandboxed = true;
    h.roamingSaveArea = (info & kInfoRoamingSaveArea) != 0;
    h.extensionQueryFlag = (info & kInfoExtensionQuery) != 0;
    h.displayName = format >= 10 ? displayName : std::string();
    if (format >= 11) h.field104 = U64(chunk + kField104);
    h.featureFlags = format >= 12 ? U64(chunk + kFeatureFlags) : ~uint64_t{0};
    if (format >= 13) h.field120 = U32(chunk + kField120);
    if (format >= 14) h.field124 = U32(chunk + kField124);
    // Below format 8 the window fields keep the values they already have, 800 by 480 in a fresh
    // record.
    if (format >= 8) {
        h.windowWidth = I32(chunk + kWindowWidth);
        h.windowHeight = I32(chunk + kWindowHeight);
        h.windowFlags = WindowFlagsFor(info);
    }
    h.currentBytecode = format >= 15;
    h.majorVersion = I32(chunk + kMajorVersion);
    // GeneralInfo_Load relies on this flag to decide whether the chunk holds a game speed, so the
    // pre-scan must run before it.
    h.version2 = h.majorVersion >= 2;

    // Where the rest of the engine keeps these values.
    ProcessState& process = Process_State();
    if (process.gameName != h.gameName) {
        process.gameName = h.gameName;
        process.savePrePend.clear();  // recomputed from the new game name
    }
    GameVariableState& vars = GameVariables_State();
    vars.gameId = h.gameId;
    // Only bit 0 counts here, whereas `quiet` is set by any nonzero byte: a value of 2 gives both
    // quiet and debug mode.
    vars.debugMode = (chunk[kQuiet] & 1) == 0;
    ReplaceText(vars.projectName, h.gameName, false);
    ReplaceText(vars.displayName, h.displayName, true);
    WindowState& window = Window_State();
    window.displayName = h.displayName;
    if (format >= 8) {
        window.windowFlags = h.windowFlags;
        window.baseWidth = h.windowWidth;
        window.baseHeight = h.windowHeight;
    }
    Run_FrameSettings().version2 = h.version2;
    Variable_SetNameFormat(format);
    // The context is read, changed and written back so that its other fields survive. The sandbox
    // flag is only ever added, while version2 is overwritten.
    FunctionRegistrationContext context = Function_GetRegistrationContext();
    context.externalSandboxed = context.externalSandboxed || h.externalSandboxed;
    context.version2 = h.version2;
    Function_SetRegistrationContext(context);
    return true;
}

bool GeneralInfo_Load(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    if (!ChunkInFile(chunk, length, file, fileSize) || !chunk) return Malformed("chunk lies outside the file");
    if (length < 2) return Malformed("header too short");
    const int32_t format = chunk[kFormatVersion];
    const size_t countAt = GeneralInfo_RoomOrderOffset(format);
    const size_t fixedEnd = format >= 8 ? kWindowFlags + 4 : kAfterGameId + 16;
    // The room count may lie beyond the fixed fields, so both ends are checked. Format 8 needs 104
    // bytes for the count at 100, although its fixed fields end at 72.
    if (!Fits(length, countAt, 4) || length < fixedEnd) return Malformed("header too short for its format version");
    const uint32_t count = U32(chunk + countAt);
    const size_t roomsAt = countAt + 4;
    // Dividing the space left avoids the overflow that count * 4 could cause in 32 bits. The check
    // above ensures length >= roomsAt, so the subtraction cannot wrap. In format 14 a chunk of 140
    // bytes has room for (140 - 132) / 4 = 2 rooms.
    if (count > (length - roomsAt) / 4) return Malformed("room order count exceeds the chunk");
    const size_t afterRooms = roomsAt + size_t{count} * 4;
    const bool readSpeed = format >= 14 && GeneralInfo_State().version2;
    // 8 and 32 unread bytes, then the speed.
    const size_t speedAt = afterRooms + 40;
    // With two rooms in format 14 the list ends at 140, so the speed lies at 180 and the chunk
    // needs 184 bytes. This is the last check; the record is written only after it.
    if (readSpeed && !Fits(length, speedAt, 4)) return Malformed("game speed lies outside the chunk");

    GeneralHeader& h = GeneralInfo_State();
    h.chunk = chunk;
    h.chunkLength = length;
    h.formatVersion = format;
    h.gameId = I32(chunk + kGameId);
    std::memcpy(h.afterGameId, chunk + kAfterGameId, sizeof h.afterGameId);
    GameVariables_State().gameId = h.gameId;
    h.highestInstanceId = I32(chunk + kHighestInstanceId);
    h.highestTileId = I32(chunk + kHighestTileId);
    if (format >= 8) {
        h.windowWidth = I32(chunk + kWindowWidth);
        h.windowHeight = I32(chunk + kWindowHeight);
        h.windowFlags = WindowFlagsFor(U32(chunk + kWindowFlags));
        WindowState& window = Window_State();
        window.windowFlags = h.windowFlags;
        window.baseWidth = h.windowWidth;
        window.baseHeight = h.windowHeight;
    }
    // Resizing replaces the length of any earlier room order, and the count has already been
    // bounded by the chunk.
    h.roomOrder.resize(count);
    for (uint32_t i = 0; i < count; ++i) h.roomOrder[i] = I32(chunk + roomsAt + size_t{i} * 4);
    if (readSpeed) {
        float speed = F32(chunk + speedAt);
        if (!std::isfinite(speed)) speed = 0.0f;  // the source then follows the clock
        h.hasGameSpeed = true;
        h.gameSpeed = speed;
        TimeSource_SetFPS(speed);
    }
    // The hooks run last, so they see the complete header, and they do not run when the chunk was
    // refused.
    DataFile_HookLists().headerLoaded.Run();
    return true;
}
