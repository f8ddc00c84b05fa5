// The game's identity (game_id, display and project names), its directories
// (save area, working, temporary and program directories) and the error
// state (error_occurred, error_last).
#include <cstdlib>
#include <cstring>

#include "engine/code/calling.h"
#include "engine/code/error_display.h"
#include "engine/code/game_variables.h"
#include "engine/code/game_variables_internal.h"
#include "engine/code/io_provider.h"
#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/process_services.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/value.h"

namespace {

// Turns process-wide state into script values through getters and setters that the row table hands
// to the registration. Text that is null at its source reads as an empty string or a fallback, so
// the getters report success even before the state is filled. The directory getters meet in
// Value_SetDirectoryText, which adds a closing separator where one is lacking.
// WorkingDirectory_Init stores the folder that working_directory reads; while that is null, the
// read starts from empty text.
constexpr char kDefaultDisplayName[] = "Made with Tessarine";
constexpr char kBanner[] = "#########################################################################\n";

// A memory-manager copy of the first `length` bytes of text.
char* CopyPrefix(const char* text, size_t length) {
    // One byte more than length for the terminator, so a length of 0 still gives a valid empty
    // string. The caller owns the copy and releases it through MemoryManager.
    char* copy = static_cast<char*>(MemoryManager::Alloc(length + 1, VANTOR_HERE, false));
    if (copy == nullptr) return nullptr;
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

// --- identity ----------------------------------------------------------------------------

bool GetGameId(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, GameVariables_State().gameId);
    return true;
}

bool GetDisplayName(ZMObjectBase*, int32_t, RValue* result) {
    const char* name = GameVariables_State().displayName;
    GV_SetText(result, name != nullptr ? name : kDefaultDisplayName);
    return true;
}

bool GetProjectName(ZMObjectBase*, int32_t, RValue* result) {
    const char* name = GameVariables_State().projectName;
    GV_SetText(result, name != nullptr ? name : "");
    return true;
}

// --- directories -----------------------------------------------------------------------------

bool GetSaveId(ZMObjectBase*, int32_t, RValue* result) {
    Value_SetDirectoryText(result, Runner_GetSavePrePend());
    return true;
}

bool GetWorkingDirectory(ZMObjectBase*, int32_t, RValue* result) {
    const char* dir = GameVariables_State().workingDirectory;
    Value_SetDirectoryText(result, dir != nullptr ? dir : "");
    return true;
}

bool GetTempDirectory(ZMObjectBase*, int32_t, RValue* result) {
    // The provider's string belongs to this getter, which frees it once the result has been set.
    char* dir = Io_Provider().TempDirectory();
    Value_SetDirectoryText(result, dir != nullptr ? dir : "");
    MemoryManager::Free(dir);
    return true;
}

// The program file's folder without its separator.
bool GetProgramDirectory(ZMObjectBase*, int32_t, RValue* result) {
    const char* path = Runner_GetProgramPath();
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    // The later of the two separators ends the folder, so paths that mix both kinds work. For
    // C:\game\run.exe the backslash at index 7 gives C:\game, and Value_SetDirectoryText then puts
    // a separator back on the end.
    const char* end = slash > backslash ? slash : backslash;
    char* dir = CopyPrefix(path, end != nullptr ? static_cast<size_t>(end - path) : 0);
    Value_SetDirectoryText(result, dir != nullptr ? dir : "");
    MemoryManager::Free(dir);
    return true;
}

// --- errors --------------------------------------------------------------------------------------

bool GetErrorOccurred(ZMObjectBase*, int32_t, RValue* result) {
    GV_SetReal(result, Error_State().occurred ? 1.0 : 0.0);
    return true;
}

bool SetErrorOccurred(ZMObjectBase*, int32_t, RValue* value) {
    // Any number from 0.5 up counts as true: 0.5 sets the flag, 0.4 clears it.
    Error_State().occurred = GV_Number(value) >= 0.5;
    return true;
}

// The record a script set (ErrorState::lastText) when there is one, else the
// text of the last displayed error.
bool GetErrorLast(ZMObjectBase*, int32_t, RValue* result) {
    const RefString* set = Error_State().lastText;
    if (set != nullptr) {
        GV_SetText(result, set->Text() != nullptr ? set->Text() : "");
    } else {
        GV_SetText(result, Error_LastText());
    }
    return true;
}

// error_last holds the value's own string record.
bool SetErrorLast(ZMObjectBase*, int32_t, RValue* value) {
    // A value that is not a string leaves the old record in place.
    if (!GV_RequireString(value, "error_last")) return false;
    // A string value without a record holds the empty text.
    RefString* record = value->str != nullptr ? value->str : RefString::Create("");
    if (record == nullptr) return false;
    // The slot needs a reference of its own. A shared record gains one here, while a record just
    // made by Create already brings the one the slot takes over.
    if (record == value->str) record->AddRef();
    RefString*& slot = Error_State().lastText;
    // Released only after the new reference is taken, because the value may carry the very record
    // the slot holds, and dropping that first could destroy it.
    RefString::Release(slot);
    slot = record;
    return true;
}

const GameVariableRow kRows[] = {
    {"game_id", GetGameId, nullptr},
    {"game_display_name", GetDisplayName, nullptr},
    {"game_project_name", GetProjectName, nullptr},
    {"game_save_id", GetSaveId, nullptr},
    {"working_directory", GetWorkingDirectory, nullptr},
    {"temp_directory", GetTempDirectory, nullptr},
    {"program_directory", GetProgramDirectory, nullptr},
    {"error_occurred", GetErrorOccurred, SetErrorOccurred},
    {"error_last", GetErrorLast, SetErrorLast},
};

}  // namespace

GameVariableRows GameVariables_IdentityRows() {
    return {kRows, static_cast<int32_t>(sizeof kRows / sizeof kRows[0])};
}

// Sets value to text with a closing separator. Text that already ends in either slash is used
// unchanged; otherwise a backslash is added, so null or empty text becomes a lone backslash.
void Value_SetDirectoryText(RValue* value, const char* text) {
    if (text == nullptr) text = "";
    const size_t n = std::strlen(text);
    if (n > 0 && (text[n - 1] == '/' || text[n - 1] == '\\')) {
        RValue_SetString(value, text);
        return;
    }
    // Room for the text, the separator and the terminator: 7 characters need 9 bytes.
    char* copy = static_cast<char*>(MemoryManager::Alloc(n + 2, VANTOR_HERE, false));
    if (copy == nullptr) {
        // Without memory for the longer copy, the text goes out without the separator.
        RValue_SetString(value, text);
        return;
    }
    std::memcpy(copy, text, n);
    copy[n] = '\\';
    copy[n + 1] = '\0';
    RValue_SetString(value, copy);
    MemoryManager::Free(copy);
}

void WorkingDirectory_Init() {
    GameVariableState& g = GameVariables_State();
    // A folder that is already set stays, which makes repeated calls harmless.
    if (g.workingDirectory != nullptr) return;
    const std::string& path = Process_State().gameFilePath;
    size_t end = path.rfind('/');
    // Backslashes are looked for only when the path has no forward slash.
    if (end == std::string::npos) end = path.rfind('\\');
    const bool found = end != std::string::npos;
    // Keeps the separator: data/game.bin has its slash at index 4, so 5 characters are copied,
    // giving data/. With no separator an empty string is stored, and nothing is printed.
    g.workingDirectory = CopyPrefix(path.c_str(), found ? end + 1 : 0);
    if (found && g.workingDirectory != nullptr) {
        StartupConsole->Output("%s", kBanner);
        StartupConsole->Output("####!!!!$$$$$$ pwd - %s\n", g.workingDirectory);
        StartupConsole->Output("%s", kBanner);
    }
}
