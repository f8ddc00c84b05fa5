// The ini builtins: one open ini file at a time, written back when changed.
#include "engine/io/ini_builtins.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/file_areas.h"
#include "engine/io/file_builtins.h"
#include "engine/file/ini_file.h"
#include "engine/file/load_save.h"
#include "engine/io/io_state.h"
#include "engine/memory/memory_manager.h"
#include "engine/value/text.h"
#include "engine/value/value.h"

namespace {

// Null means that no ini is open; Require and CloseOpen both test for that.
std::unique_ptr<IniFile>& Ini() { return Io_State().ini; }

void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

void SetText(RValue* result, const std::string& text) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    RValue_SetString(result, text.c_str());
}

// Writes back the open ini when changed and closes it; returns its text.
// `written` is false when the write-back failed.
std::string CloseOpen(bool* written) {
    *written = true;
    if (Ini() == nullptr) return "";
    // The text is taken before the reset destroys the ini. With no ini open, the function has
    // already returned an empty string with `written` true.
    std::string text = Ini()->Serialise(written);
    Ini().reset();
    return text;
}

// The guard for operations that need an open ini. After a false return, the builtins that call it
// directly return without touching their result.
bool Require(const char* error) {
    if (Ini() != nullptr) return true;
    ReportError("%s", error);
    return false;
}

const char kReadError[] = "Trying to read from undefined INI file";
const char kWriteError[] = "Trying to write to undefined INI file";
const char kChangeError[] = "Trying to change undefined INI file";

// Turns the script's fallback for ini_read_string into text, so a number can serve as the default
// too. A null string becomes empty text.
std::string ValueText(const RValue* v) {
    if (RValue_Kind(v) == VALUE_STRING) {
        const char* text = RValue_GetStringOrNull(v);
        return text != nullptr ? text : "";
    }
    int capacity = 64;
    char* start = static_cast<char*>(MemoryManager::Alloc(static_cast<size_t>(capacity), VANTOR_HERE, true));
    char* cursor = start;
    // Cursor, start and capacity go in by address so that the conversion can replace the block
    // when it needs more room. The text must therefore be read and freed through `start` as it
    // stands after the call.
    RValue_ToStringBuffer(&cursor, &start, &capacity, v);
    std::string text(start);
    MemoryManager::Free(start);
    return text;
}

BUILTIN(F_IniOpen) {
    Fast_IniOpen(Arg_GetString(args, 0));
}

BUILTIN(F_IniOpenFromString) {
    bool written;
    // The ini that was open is written back and closed before the new one takes its place.
    CloseOpen(&written);
    Ini() = std::make_unique<IniFile>();
    // An argument that is not a string still opens an ini, but an empty one.
    const char* text = RValue_Kind(&args[0]) == VALUE_STRING ? RValue_GetStringOrNull(&args[0]) : nullptr;
    if (text != nullptr) Ini()->Parse(text, std::strlen(text));
}

// A failed write-back is reported on the console and the result is -1.
BUILTIN(F_IniClose) {
    bool written;
    const std::string text = CloseOpen(&written);
    if (written) {
        SetText(result, text);
    } else {
        SetReal(result, -1);
    }
}

BUILTIN(F_IniReadString) {
    if (!Require(kReadError)) return;
    const char* value = Ini()->FindValue(Arg_GetString(args, 0), Arg_GetString(args, 1));
    // The third argument is converted only when the key is missing.
    SetText(result, value != nullptr ? std::string(value) : ValueText(&args[2]));
}

BUILTIN(F_IniReadReal) {
    // With no ini open, the error is reported and the script still receives its fallback, because
    // Fast_IniReadReal returns it in that case.
    SetReal(result, Fast_IniReadReal(Arg_GetString(args, 0), Arg_GetString(args, 1), Arg_GetReal(args, 2)));
}

BUILTIN(F_IniWriteString) {
    if (!Require(kWriteError)) return;
    Ini()->Write(Arg_GetString(args, 0), Arg_GetString(args, 1), Arg_GetString(args, 2));
}

BUILTIN(F_IniWriteReal) {
    Fast_IniWriteReal(Arg_GetString(args, 0), Arg_GetString(args, 1), Arg_GetReal(args, 2));
}

BUILTIN(F_IniKeyExists) {
    if (!Require(kReadError)) return;
    SetReal(result, Ini()->Find(Arg_GetString(args, 0), Arg_GetString(args, 1)) != nullptr ? 1 : 0);
}

BUILTIN(F_IniSectionExists) {
    if (!Require(kReadError)) return;
    SetReal(result, Ini()->FindSection(Arg_GetString(args, 0)) != nullptr ? 1 : 0);
}

BUILTIN(F_IniKeyDelete) {
    if (!Require(kChangeError)) return;
    Ini()->DeleteKey(Arg_GetString(args, 0), Arg_GetString(args, 1));
}

BUILTIN(F_IniSectionDelete) {
    if (!Require(kChangeError)) return;
    Ini()->DeleteSection(Arg_GetString(args, 0));
}

}  // namespace

// A null or empty name is ignored and leaves the current ini open.
void Fast_IniOpen(const char* name) {
    if (name == nullptr || *name == '\0') return;
    bool written;
    // Closing comes before reading, so that reopening the same file sees the changes just written
    // back.
    CloseOpen(&written);
    Ini() = std::make_unique<IniFile>(name, false);
    std::string path;
    // When the name maps to no readable file, the ini simply starts empty; that is how a new file
    // begins.
    if (OSFile_MapForRead(name, &path, false)) Ini()->Read(path.c_str());
    // Set after the read, so the ini ends up with the caller's name and not the mapped path.
    Ini()->SetName(name);
}

double Fast_IniReadReal(const char* section, const char* key, double fallback) {
    if (!Require(kReadError)) return fallback;
    const char* value = Ini()->FindValue(section, key);
    // The fallback covers a missing key only. atof reads a leading number and gives 0 when there
    // is none: "12abc" reads as 12, and "abc" as 0.
    return value != nullptr ? std::atof(value) : fallback;
}

// Stores the number as text in the open ini. The file itself is written later, when CloseOpen
// serialises the ini.
void Fast_IniWriteReal(const char* section, const char* key, double value) {
    if (!Require(kWriteError)) return;
    char text[NUMBER_FIXED_TEXT_MAX];
    Number_FormatFixed(text, sizeof text, value);
    Ini()->Write(section, key, text);
}

// `text` must not be null. With no ini open, it becomes empty and the result is true.
bool Fast_IniClose(std::string* text) {
    bool written;
    *text = CloseOpen(&written);
    return written;
}

void Ini_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"ini_open_from_string", F_IniOpenFromString, 1},
        {"ini_open", F_IniOpen, 1},
        {"ini_close", F_IniClose, 0},
        {"ini_read_string", F_IniReadString, 3},
        {"ini_read_real", F_IniReadReal, 3},
        {"ini_write_string", F_IniWriteString, 3},
        {"ini_write_real", F_IniWriteReal, 3},
        {"ini_key_exists", F_IniKeyExists, 2},
        {"ini_section_exists", F_IniSectionExists, 1},
        {"ini_key_delete", F_IniKeyDelete, 2},
        {"ini_section_delete", F_IniSectionDelete, 1},
    };
    RegisterBuiltins(kEntries);
}
