// Text-file builtins: numbered slots over whole files held in memory.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/error.h"
#include "engine/core/file_areas.h"
#include "engine/core/console.h"
#include "engine/io/buffer/buffer_file.h"
#include "engine/io/file_builtins.h"
#include "engine/file/load_save.h"
#include "engine/io/io_state.h"
#include "engine/value/value.h"

namespace {

// Lets scripts read and write text files through small slot numbers. An open call finds a free
// slot, builds a BufferFile and stores it with a read or write state; the later calls look the
// slot up through SlotIn, which rejects a wrong number or state. The slots live in IoState and own
// their files. A script has to call file_text_close to write its output back and learn whether
// that worked, and closing also frees the slot for the next open.
constexpr int kSlots = IoState::kFileSlots;
enum SlotState { SLOT_FREE = 0, SLOT_READ = 1, SLOT_WRITE = 2 };

using TextSlot = IoState::TextSlot;

using TextSlots = TextSlot[IoState::kFileSlots];
// Returns a reference to the array itself rather than a pointer, which keeps its length known and
// lets FileText_Reset loop over it.
TextSlots& Slots() { return Io_State().textFiles; }

void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

void SetText(RValue* result, const std::string& text) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    RValue_SetString(result, text.c_str());
}

// Slot 0 is never handed out, so kSlots - 1 files can be open together. When none is free the
// error is reported here, and callers just return on -1.
int FreeSlot() {
    for (int i = 1; i < kSlots; ++i) {
        if (Slots()[i].state == SLOT_FREE) return i;
    }
    ReportError("Cannot open another file (maximum exceeded).");
    return -1;
}

// The slot of argument 0 in the wanted state, or null after `error`.
TextSlot* SlotIn(RValue* args, int state, const char* error) {
    const int32_t index = Arg_GetInt32(args, 0);
    if (index < 1 || index >= kSlots || Slots()[index].state != state || Slots()[index].file == nullptr) {
        // The message goes through "%s" so that it is not itself read as a format string.
        ReportError("%s", error);
        return nullptr;
    }
    return &Slots()[index];
}

// Fills the slot only after a successful open; until then it stays free, so a failed open has
// nothing to undo. The slot number replaces the -1 stored earlier.
void Take(RValue* result, int slot, const std::string& name, std::unique_ptr<BufferFile> file, int state) {
    Slots()[slot].name = name;
    Slots()[slot].file = std::move(file);
    Slots()[slot].state = state;
    SetReal(result, slot);
}

BUILTIN(F_FileTextOpenRead) {
    SetReal(result, -1);
    const int slot = FreeSlot();
    if (slot < 0) return;
    const char* name = Arg_GetString(args, 0);
    std::string path;
    if (!OSFile_MapForRead(name, &path, false)) {
        // Guards the "%s" below against a null name.
        DebugConsole->Output("ERROR!!! :: Failed to open file: %s\n", name != nullptr ? name : "");
        return;
    }
    std::unique_ptr<BufferFile> file = BufferFile::Open(path, nullptr, "rt");
    if (file == nullptr) {
        DebugConsole->Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
        return;
    }
    Take(result, slot, path, std::move(file), SLOT_READ);
}

// Shared by write and append. The slot records the save-area path even when the old content comes
// from the bundle.
void OpenForWriting(RValue* result, RValue* args, bool append) {
    SetReal(result, -1);
    const int slot = FreeSlot();
    if (slot < 0) return;
    const char* name = Arg_GetString(args, 0);
    std::string path;
    OSFile_MapSave(name, &path);
    std::string readPath = path;
    if (append && !OSFile_SaveExists(name)) {
        // A file only in the bundle is read from there and written to the save area.
        if (!OSFile_MapBundle(name, &readPath) || !OSFile_BundleExists(name)) readPath.clear();
    }
    // Plain writing passes an empty source path, so no old content is named; appending passes the
    // file whose content is to be kept.
    std::unique_ptr<BufferFile> file = BufferFile::Open(append ? readPath : std::string(), name, append ? "a+" : "w");
    if (file == nullptr) {
        DebugConsole->Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
        return;
    }
    Take(result, slot, path, std::move(file), SLOT_WRITE);
}

BUILTIN(F_FileTextOpenWrite) { OpenForWriting(result, args, false); }
BUILTIN(F_FileTextOpenAppend) { OpenForWriting(result, args, true); }

BUILTIN(F_FileTextOpenFromString) {
    SetReal(result, -1);
    // The type is checked before a slot is looked for, so a wrong argument is reported as such
    // even when the slots are full.
    if (RValue_Kind(&args[0]) != VALUE_STRING) {
        DebugConsole->Output("ERROR!!! :: wrong type for filename\n");
        return;
    }
    const int slot = FreeSlot();
    if (slot < 0) return;
    const char* text = RValue_GetStringOrNull(&args[0]);
    const std::string bytes = text != nullptr ? text : "";
    // The text has no path, so a fixed name fills the slot. From here on it reads like a file
    // opened with file_text_open_read.
    Take(result, slot, "FileFromString", BufferFile::FromBytes(bytes.data(), bytes.size()), SLOT_READ);
}

// A failed write-back is reported to the script (-1) and on the console.
BUILTIN(F_FileTextClose) {
    const int32_t index = Arg_GetInt32(args, 0);
    if (index < 1 || index >= kSlots) {
        ReportError("Trying to close text file that has not been opened.");
        return;
    }
    TextSlot& slot = Slots()[index];
    // Close runs before the object is destroyed because its return value is the only sign of a
    // failed write-back. The slot is freed either way, and closing an unused slot within range
    // does nothing visible.
    if (slot.file != nullptr && !slot.file->Close()) SetReal(result, -1);
    slot.file.reset();
    slot.name.clear();
    slot.state = SLOT_FREE;
}

const char kNotReading[] = "File is not opened for reading.";
const char kNotWriting[] = "File not opened for writing.";

BUILTIN(F_FileTextReadString) {
    TextSlot* slot = SlotIn(args, SLOT_READ, kNotReading);
    if (slot == nullptr) return;
    std::string text;
    BufferFile& file = *slot->file;
    while (!file.AtEnd()) {
        const int c = file.ReadChar();
        if (c == '\r' || c == '\n') {
            // Steps back so the line break stays unread. For "ab\ncd" this returns "ab", and
            // further calls return an empty string until file_text_readln moves past the break.
            --file.Buffer()->m_position;
            break;
        }
        // Characters of value 0xFF are left out of the text.
        if (c != 0xFF) text += static_cast<char>(c);
    }
    SetText(result, text);
}

// Reads through the next '\n' and keeps it in the result, along with a '\r' before it. After
// file_text_read_string has returned "ab", this returns just the line end.
BUILTIN(F_FileTextReadln) {
    TextSlot* slot = SlotIn(args, SLOT_READ, kNotReading);
    if (slot == nullptr) return;
    BufferFile& file = *slot->file;
    std::string text;
    if (file.AtEnd()) {
        text += static_cast<char>(file.ReadChar());
    } else {
        while (!file.AtEnd()) {
            const int c = file.ReadChar();
            text += static_cast<char>(c);
            if (c == '\n') break;
        }
    }
    SetText(result, text);
}

BUILTIN(F_FileTextReadReal) {
    TextSlot* slot = SlotIn(args, SLOT_READ, kNotReading);
    if (slot != nullptr) SetReal(result, slot->file->ReadReal());
}

BUILTIN(F_FileTextEof) {
    TextSlot* slot = SlotIn(args, SLOT_READ, kNotReading);
    if (slot != nullptr) SetReal(result, slot->file->AtEnd() ? 1 : 0);
}

BUILTIN(F_FileTextEoln) {
    TextSlot* slot = SlotIn(args, SLOT_READ, kNotReading);
    if (slot != nullptr) SetReal(result, slot->file->AtLineEnd() ? 1 : 0);
}

// Adds no line break; scripts call file_text_writeln for that.
BUILTIN(F_FileTextWriteString) {
    TextSlot* slot = SlotIn(args, SLOT_WRITE, kNotWriting);
    if (slot != nullptr) slot->file->WriteText(Arg_GetString(args, 1));
}

BUILTIN(F_FileTextWriteReal) {
    TextSlot* slot = SlotIn(args, SLOT_WRITE, kNotWriting);
    if (slot == nullptr) return;
    char text[1024];
    // The trailing space keeps successive numbers apart: 2.5 and 3 become "2.5 3 ". %g keeps six
    // significant digits, so 1234567 is written as 1.23457e+06.
    std::snprintf(text, sizeof text, "%g ", Arg_GetReal(args, 1));
    slot->file->WriteText(text);
}

BUILTIN(F_FileTextWriteln) {
    TextSlot* slot = SlotIn(args, SLOT_WRITE, kNotWriting);
    if (slot != nullptr) slot->file->WriteText("\n");
}

}  // namespace

// Empties all slots, 0 included. Unlike file_text_close it does not call Close, so no write-back
// result is looked at.
void FileText_Reset() {
    for (TextSlot& slot : Slots()) {
        slot.file.reset();
        slot.name.clear();
        slot.state = SLOT_FREE;
    }
}

void FileText_RegisterBuiltins() {
    static const BuiltinEntry kEntries[] = {
        {"file_text_open_from_string", F_FileTextOpenFromString, 1},
        {"file_text_open_read", F_FileTextOpenRead, 1},
        {"file_text_open_write", F_FileTextOpenWrite, 1},
        {"file_text_open_append", F_FileTextOpenAppend, 1},
        {"file_text_close", F_FileTextClose, 1},
        {"file_text_read_string", F_FileTextReadString, 1},
        {"file_text_read_real", F_FileTextReadReal, 1},
        {"file_text_readln", F_FileTextReadln, 1},
        {"file_text_eof", F_FileTextEof, 1},
        {"file_text_eoln", F_FileTextEoln, 1},
        {"file_text_write_string", F_FileTextWriteString, 2},
        {"file_text_write_real", F_FileTextWriteReal, 2},
        {"file_text_writeln", F_FileTextWriteln, 1},
    };
    RegisterBuiltins(kEntries);
}
