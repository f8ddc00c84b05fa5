// Binary-file builtins: numbered slots over whole files held in memory.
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

// Gives scripts byte access to files through numbered slots, each holding a whole file in memory
// as a BufferFile. Opening claims a slot and returns its index, the other builtins reach the file
// through OpenSlot, and closing hands it to BufferFile::Close and frees the slot. Reading, writing
// and seeking act on the file's buffer and share its position. The slots live in Io_State, so they
// outlast a single call and are emptied by File_CloseAll or by registration.
constexpr int kSlots = IoState::kFileSlots;
enum BinMode { BIN_READ = 0, BIN_WRITE = 1, BIN_READ_WRITE = 2 };

using BinSlot = IoState::BinSlot;

using BinSlots = BinSlot[IoState::kFileSlots];
BinSlots& Slots() { return Io_State().binFiles; }

void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

// Closes the slot's file (written back when writable); false when that failed.
bool CloseSlot(BinSlot& slot) {
    // A slot without a file closes successfully. The slot is released even when Close fails, so
    // the failure is reported once and the index can be used again.
    bool ok = true;
    if (slot.file != nullptr) ok = slot.file->Close();
    slot.file.reset();
    slot.inUse = false;
    return ok;
}

BinSlot* OpenSlot(RValue* args, const char* error) {
    const int32_t index = Arg_GetInt32(args, 0);
    // Index 0 is refused because file_bin_open does not hand it out. The test for a null file also
    // covers a slot whose reopening in file_bin_rewrite failed: it is in use but has nothing to
    // act on.
    if (index < 1 || index >= kSlots || !Slots()[index].inUse || Slots()[index].file == nullptr) {
        ReportError("%s", error);
        return nullptr;
    }
    return &Slots()[index];
}

BUILTIN(F_FileBinOpen) {
    SetReal(result, -1);
    int slotIndex = -1;
    // The lowest free slot is taken, starting from 1, so at most kSlots - 1 files are open at
    // once.
    for (int i = 1; i < kSlots && slotIndex < 0; ++i) {
        if (!Slots()[i].inUse) slotIndex = i;
    }
    if (slotIndex < 0) {
        ReportError("Cannot open another file (maximum exceeded).");
        return;
    }
    BinSlot& slot = Slots()[slotIndex];
    CloseSlot(slot);
    const char* name = Arg_GetString(args, 0);
    const int32_t mode = Arg_GetInt32(args, 1);
    std::string path;
    OSFile_MapForRead(name, &path, true);
    const char* letters = mode == BIN_READ ? "rb" : (mode == BIN_WRITE ? "wb" : "rw");
    // The script's name is passed on only for modes that can write; a file opened for reading is
    // found by its mapped path alone.
    std::unique_ptr<BufferFile> file = BufferFile::Open(path, mode == BIN_READ ? nullptr : name, letters);
    if (file == nullptr) {
        DebugConsole->Output("Error opening binary file %s\n", name != nullptr ? name : "");
        return;
    }
    // The slot is claimed only after the open has succeeded, so a failure leaves it free and the
    // result at -1.
    slot.name = name != nullptr ? name : "";
    slot.path = path;
    slot.mode = mode;
    slot.inUse = true;
    slot.file = std::move(file);
    SetReal(result, slotIndex);
}

BUILTIN(F_FileBinRewrite) {
    BinSlot* slot = OpenSlot(args, "Trying to rewrite unopened file.");
    if (slot == nullptr) return;
    // The old file must be closed before the new one is opened under the same name; closed later,
    // it could write its former contents over the rewritten file. The result is touched only when
    // closing fails.
    if (!CloseSlot(*slot)) SetReal(result, -1);
    slot->file = BufferFile::Open(std::string(), slot->name.c_str(), "wb+");
    // After a rewrite the slot is for writing only, whatever its first mode was, so
    // file_bin_read_byte reports an error on it.
    slot->mode = BIN_WRITE;
    // CloseSlot has just released the slot; claiming it again lets the script go on using the same
    // index.
    slot->inUse = true;
}

BUILTIN(F_FileBinClose) {
    BinSlot* slot = OpenSlot(args, "Trying to close unopened file.");
    if (slot != nullptr && !CloseSlot(*slot)) SetReal(result, -1);
}

BUILTIN(F_FileBinPosition) {
    BinSlot* slot = OpenSlot(args, "File is not opened.");
    if (slot != nullptr) SetReal(result, slot->file->Buffer()->m_position);
}

BUILTIN(F_FileBinSize) {
    BinSlot* slot = OpenSlot(args, "File is not opened.");
    if (slot != nullptr) SetReal(result, slot->file->Buffer()->m_size);
}

BUILTIN(F_FileBinSeek) {
    BinSlot* slot = OpenSlot(args, "File is not opened.");
    if (slot != nullptr) slot->file->Buffer()->Seek(0, Arg_GetInt32(args, 1));
}

BUILTIN(F_FileBinReadByte) {
    SetReal(result, 0);
    BinSlot* slot = OpenSlot(args, "File is not opened.");
    if (slot == nullptr) return;
    uint8_t byte = 0;
    // The mode is tested before the read, so a refused read does not move the position. Running
    // out of bytes gives the same error, and the result stays 0.
    if ((slot->mode != BIN_READ && slot->mode != BIN_READ_WRITE) || slot->file->Buffer()->Read(&byte, 1, 1) != 1) {
        ReportError("Error reading byte.");
        return;
    }
    SetReal(result, byte);
}

BUILTIN(F_FileBinWriteByte) {
    BinSlot* slot = OpenSlot(args, "File is not opened.");
    // Writing to a file opened for reading is ignored without a report, unlike writing to a slot
    // that is not open.
    if (slot == nullptr || slot->mode == BIN_READ) return;
    // Only the low eight bits are kept: 300 is written as 44 and -1 as 255.
    const uint8_t byte = static_cast<uint8_t>(Arg_GetInt32(args, 1));
    slot->file->Buffer()->Write(&byte, 1, 1);
}

}  // namespace

void File_CloseAll() {
    for (BinSlot& slot : Slots()) {
        CloseSlot(slot);
        slot.name.clear();
        slot.path.clear();
    }
}

void FileBin_RegisterBuiltins() {
    // Registration starts from empty slots and, unlike File_CloseAll, drops any file without
    // calling Close on it.
    for (BinSlot& slot : Slots()) {
        slot.file.reset();
        slot.inUse = false;
        slot.name.clear();
        slot.path.clear();
    }
    static const BuiltinEntry kEntries[] = {
        {"file_bin_open", F_FileBinOpen, 2},
        {"file_bin_rewrite", F_FileBinRewrite, 1},
        {"file_bin_close", F_FileBinClose, 1},
        {"file_bin_position", F_FileBinPosition, 1},
        {"file_bin_size", F_FileBinSize, 1},
        {"file_bin_seek", F_FileBinSeek, 2},
        {"file_bin_read_byte", F_FileBinReadByte, 1},
        {"file_bin_write_byte", F_FileBinWriteByte, 2},
    };
    RegisterBuiltins(kEntries);
}
