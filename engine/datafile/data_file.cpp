// Game data file: image, paths, the debug companion's path, pre-scan and main pass (see
// data_file.h).
#include "engine/datafile/data_file.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/code/code.h"
#include "engine/code/debug_companion.h"
#include "engine/code/exception.h"
#include "engine/code/function_table.h"
#include "engine/code/registration_provider.h"
#include "engine/code/string_table_provider.h"
#include "engine/code/link_record.h"
#include "engine/code/vm/vm_interp.h"
#include "engine/core/console.h"
#include "engine/datafile/chunk_loaders.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/game_code_binding.h"
#include "engine/datafile/host_provider.h"
#include "engine/datafile/link_step.h"
#include "engine/value/gc.h"
#include "engine/value/variable_names.h"
#include "platform/fs/file_system.h"

namespace {

using WordList = DataFileState::WordList;

// The loaded file's part of the shared state. Its word lists and the texture-page pointer point
// into the image instead of holding copies, so they are valid only as long as the image is.
DataFileState::LoadedFile& State() { return DataFile_State().file; }

constexpr uint32_t kFormMagic = ChunkTag("FORM");
constexpr uint32_t kFormMagicReversed = ChunkTag("MROF");
constexpr size_t kChunkHeaderSize = 8;

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Replaces the stored error and returns false, so a check can end with return Fail(...). The text
// is built in a local buffer first, cut at 1023 characters, so an argument may even point into the
// old error.
bool Fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
bool Fail(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    State().error = buffer;
    return false;
}

const char* TagText(uint32_t tag, char out[5]) {
    ChunkTag_Text(tag, out);
    return out;
}

bool FileExists(const char* path) { return FS_IsFile(path); }

// {uint32 count, count x uint32} at the start of a chunk, all inside it.
bool ReadWordList(const char* tag, const uint8_t* chunk, uint32_t length, WordList* out) {
    // The count has to fit before it is read, and this check also keeps length - 4 below from
    // wrapping. A count of 3 needs a chunk of at least 16 bytes; extra bytes after the list are
    // accepted.
    if (length < 4) return Fail("%s chunk of %u bytes has no count", tag, length);
    const uint32_t count = ReadU32(chunk);
    if (uint64_t(count) * 4 > length - 4)
        return Fail("%s chunk: count %u runs past the chunk (%u bytes)", tag, count, length);
    *out = {chunk + 4, count};
    return true;
}

// Text at a string offset of [file, file + fileSize), or null.
const char* StringIn(uint32_t offset, const uint8_t* file, size_t fileSize) {
    // Offset 0 means no string. The search for a terminator up to the end of the file lets callers
    // use the result as an ordinary C string.
    if (offset == 0 || offset >= fileSize) return nullptr;
    if (std::memchr(file + offset, 0, fileSize - offset) == nullptr) return nullptr;
    return reinterpret_cast<const char*>(file + offset);
}

// A string-table entry is uint32 length, the text and its terminator; the
// table holds the entries' offsets (0: no string).
const char* StringEntryIn(uint32_t offset, const uint8_t* file, size_t fileSize) {
    // The offset is that of the length word, so an entry at 100 has its text at 104; the length
    // itself is not consulted. The sum is widened, so 0xFFFFFFFE + 4 does not wrap to 2 in the
    // check.
    if (offset == 0 || uint64_t(offset) + 4 >= fileSize) return nullptr;
    return StringIn(offset + 4, file, fileSize);
}

// Every entry of the list a valid string offset (0 allowed: no string).
bool CheckStringList(const char* tag, const WordList& list, const uint8_t* file, size_t fileSize) {
    for (uint32_t i = 0; i < list.count; ++i) {
        const uint32_t offset = ReadU32(list.words + size_t(i) * 4);
        if (offset != 0 && StringIn(offset, file, fileSize) == nullptr)
            return Fail("%s chunk: string %u at offset %u lies outside the file (%zu bytes)", tag, i, offset,
                        fileSize);
    }
    return true;
}

// Calls `visit(tag, data, length, offset)` for each chunk of a checked form.
// Linking writes into the image, so a damaged reference chain can change a
// later chunk's header after the form was checked: every header is checked
// again as the walk reaches it.
template <typename Visit>
bool ForEachChunk(const uint8_t* image, size_t size, Visit visit) {
    char text[5];
    // Starts behind the 8-byte form header. The bounds are tested by subtraction from what
    // remains, never by adding an unchecked length: with 40 bytes in all and a chunk at 28, a
    // length above 4 is refused.
    for (size_t at = kChunkHeaderSize; at < size;) {
        if (size - at < kChunkHeaderSize)
            return Fail("game data file truncated: chunk header at offset %zu needs 8 bytes, %zu remain", at,
                        size - at);
        const uint32_t tag = ReadU32(image + at);
        const uint32_t length = ReadU32(image + at + 4);
        if (length > size - at - kChunkHeaderSize)
            return Fail("chunk %s at offset %zu: length %u runs past the end of the file (%zu bytes)",
                        TagText(tag, text), at, length, size);
        // The visitor returns nothing and cannot end the walk, so the passes keep a flag of their
        // own. The step afterwards uses the length read before the call, whatever the visitor
        // wrote to the header.
        visit(tag, image + at + kChunkHeaderSize, length, at);
        at += kChunkHeaderSize + length;
    }
    return true;
}

// The form header and the chunk walk: magic, form length, and every chunk
// header and chunk inside the file.
bool CheckForm(const uint8_t* image, size_t size) {
    if (size < kChunkHeaderSize) return Fail("game data file truncated: %zu bytes, no FORM header", size);
    const uint32_t magic = ReadU32(image);
    if (magic != kFormMagic && magic != kFormMagicReversed)
        return Fail("not a game data file: no FORM header");
    const uint32_t formLength = ReadU32(image + 4);
    // The size must match exactly, trailing bytes included: a form length of 1000 needs a file of
    // 1008 bytes. The sum is made in 64 bits so that a length near the top of the range cannot
    // wrap.
    if (size != uint64_t(formLength) + 8)
        return Fail("Error attempting to load wad file with unexpected size %zu szFORM %u\n"
                    "The game data file is damaged or incomplete: its FORM header announces %llu bytes, the file "
                    "has %zu.",
                    size, formLength, static_cast<unsigned long long>(formLength) + 8, size);
    // An empty visitor makes this a pure check of the chunk headers, so damage in a late chunk is
    // found before the first loader has changed anything.
    return ForEachChunk(image, size, [](uint32_t, const uint8_t*, uint32_t, size_t) {});
}

// Runs a loader. A runtime error a loader reports while the variable names
// exist arrives as a script exception; it fails the load with its message
// instead of leaving the walk half done.
bool CallLoader(ChunkLoaderFn loader, const uint8_t* data, uint32_t length, const uint8_t* image, size_t size,
                const char* tag) {
    try {
        return loader(data, length, image, size);
    } catch (const ZMTSKException& e) {
        return Fail("chunk %s: %s", tag, e.Message());
    }
}

bool IsGeneralTag(uint32_t tag) {
    return tag == ChunkTag("GEN7") || tag == ChunkTag("GEN8") || tag == ChunkTag("GENL");
}

// The general chunk in the pre-scan: format version (byte 1), the header
// reader of the general settings, then builtin registration.
bool PreScanGeneral(const ChunkHandler* handler, const uint8_t* data, uint32_t length, const uint8_t* image,
                    size_t size, bool* registered) {
    StartupConsole->Output("Get Header Information\n");
    if (length < 2) return Fail("general chunk of %u bytes has no format version", length);
    DataFileState::LoadedFile& state = State();
    // The version goes to the link step and the variable names before the chunk's reader and the
    // builtin registration run. Pre-scan loaders of chunks that stand before the general chunk in
    // the file still see the earlier value.
    state.formatVersion = data[1];
    LinkStep_SetFormatVersion(state.formatVersion);
    Variable_SetNameFormat(state.formatVersion);
    if (handler != nullptr && handler->preScan != nullptr &&
        !CallLoader(handler->preScan, data, length, image, size, "GEN8"))
        return State().error.empty() ? Fail("general chunk could not be read") : false;
    // Builtins are registered once per pass, whatever number of general
    // chunks the file has.
    if (*registered) return true;
    *registered = true;
    StartupConsole->Output("InitTSKFunctions\n");
    if (!Function_RegisterAll()) {
        return Fail(Registration_ProviderIsNull()
                        ? "no builtin functions registered: the engine's builtin registration is not installed"
                        : "no builtin functions registered: the engine's builtin registration registered none");
    }
    return true;
}

// ---- paths ------------------------------------------------------------------------------

void CopyOut(const std::string& text, char* out, size_t outSize) {
    if (outSize == 0) return;
    // Cuts the text to leave room for the terminator: with outSize 8, "options.ini" becomes
    // "options". A size of 0 writes nothing, not even the terminator.
    const size_t n = text.size() < outSize - 1 ? text.size() : outSize - 1;
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

size_t LastSeparator(const std::string& path) {
    size_t at = path.rfind('/');
    if (at == std::string::npos) at = path.rfind('\\');
    return at;
}

std::string OptionsIniPathOf(const std::string& gamePath) {
    const size_t at = LastSeparator(gamePath);
    // A bare file name has its options.ini in the same (current) folder, not
    // in the root folder.
    if (at == std::string::npos) return "options.ini";
    return gamePath.substr(0, at) + "/options.ini";
}

// Swaps the extension or adds one: "games/a.dat" gives "games/a.zmdebug", while "v1.2/game" has
// its last dot in the folder part and gives "v1.2/game.zmdebug".
std::string DebugPathOf(const std::string& gamePath) {
    const size_t dot = gamePath.rfind('.');
    const size_t sep = LastSeparator(gamePath);
    // A dot in a folder name is not the extension.
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return gamePath + ".zmdebug";
    return gamePath.substr(0, dot) + ".zmdebug";
}

std::string WorkingDirectoryOf(const std::string& gamePath) {
    const size_t at = LastSeparator(gamePath);
    return at == std::string::npos ? std::string("./") : gamePath.substr(0, at + 1);
}

void LogWorkingDirectory(const std::string& directory) {
    const std::string rule(73, '#');
    StartupConsole->Output("%s\n", rule.c_str());
    StartupConsole->Output("####!!!!$$$$$$ pwd - %s\n", directory.c_str());
    StartupConsole->Output("%s\n", rule.c_str());
}

// The compiled code's link record, made on first load when compiled code is
// installed.
bool EnsureLinkRecord() {
    // Nothing to do when a record is already set or no compiled code is installed, so this can be
    // called more than once in a load.
    if (Code_GetLinkTable() != nullptr || !Code_HasCompiledCode()) return true;
    if (Code_InitLinkTable(&DataFile_State().linkRecord) != 0) return Fail("the compiled code's link record is invalid");
    return true;
}

}  // namespace

// ---- loading --------------------------------------------------------------------------------

bool DataFile_Load(const char* path) {
    DataFileState::LoadedFile& state = State();
    // DataFile_Error falls back to the link step's error, so both are cleared. The pre-scan fills
    // in its generic message only when no error is stored, so a text left from an earlier load
    // would be reported instead.
    state.error.clear();
    LinkStep_ClearError();
    const char* shown = path != nullptr ? path : "";
    StartupConsole->Output("RunnerLoadGame: %s\n", shown);
    if (!EnsureLinkRecord()) return false;
    const CodeLinkTable* record = Code_GetLinkTable();
    const bool embedded = record != nullptr && record->embeddedData != nullptr;
    if (!embedded && shown[0] == '\0') return Fail("Unable to find game!!: %s", shown);
    state.gamePath = shown;
    state.workingDirectory = WorkingDirectoryOf(state.gamePath);
    LogWorkingDirectory(state.workingDirectory);
    StartupConsole->Output("RunnerLoadGame() - %s\n", shown);
    StartupConsole->Output("ZMG Game launching. Game file: %s\n", shown);
    state.optionsIniPath = OptionsIniPathOf(state.gamePath);
    StartupConsole->Output("Checking if INIFile exists at %s\n", state.optionsIniPath.c_str());
    if (FileExists(state.optionsIniPath.c_str()))
        StartupConsole->Output("INIFile %s Exists, loading....\n", state.optionsIniPath.c_str());
    state.debugFilePath = DebugPathOf(state.gamePath);
    DebugCompanion_Load(state.debugFilePath.c_str());
    if (embedded) {
        StartupConsole->Output("Reading File %s\n", shown);
        DataFile_UseImage(record->embeddedData, record->embeddedSize);
    } else if (!DataFile_ReadImage(shown)) {
        return Fail("Unable to find game!!: %s", shown);
    }
    // The size test comes first, as a shorter image has no whole word to read. This only logs; the
    // pre-scan's form check decides whether the file is accepted.
    if (state.size >= 4 && (ReadU32(state.image.get()) == kFormMagic || ReadU32(state.image.get()) == kFormMagicReversed))
        StartupConsole->Output("IFF wad found\n");
    std::string bindError;
    if (!DataFile_BindGameCode(state.image.get(), state.size, &bindError)) return Fail("%s", bindError.c_str());
    // Asked again in case the binding has installed compiled code, which had no record at the
    // first call.
    if (!EnsureLinkRecord()) return false;
    // Only the pre-scan runs here. The main pass is a separate call, LoadGameData, and works on
    // the same stored image.
    return LoadGame_PreScan(state.image.get(), state.size);
}

bool DataFile_ReadImage(const char* path) {
    DataFileState::LoadedFile& state = State();
    StartupConsole->Output("Reading File %s\n", path);
    // An image already held is kept and the path is not read, so loading a different file needs
    // DataFile_Free first.
    if (state.image) return true;
    std::string error;
    if (!FS_ReadWholeFile(path, &state.image, &state.size, &error)) {
        ReleaseConsole->Output("FAILED to load File %s\n", path);
        state.size = 0;
        return Fail("Unable to find game!!: %s (%s)", path, error.c_str());
    }
    StartupConsole->Output("Loaded File %s(%d)\n", path, int(state.size));
    return true;
}

void DataFile_UseImage(const uint8_t* data, size_t size) {
    DataFileState::LoadedFile& state = State();
    // Takes a private copy, since code conversion and linking write into the image. At least one
    // byte is allocated, so even empty data gives a non-null image and is reported as truncated.
    // The source must not lie in the current image, which is released before the copy.
    state.image.reset(new uint8_t[size > 0 ? size : 1]);
    if (size > 0) std::memcpy(state.image.get(), data, size);
    state.size = size;
}

bool LoadGame_PreScan(const uint8_t* image, size_t size) {
    DataFileState::LoadedFile& state = State();
    if (image == nullptr) return Fail("no game data loaded");
    if (!CheckForm(image, size)) return false;
    bool ok = true;
    bool registered = false;
    const bool walked = ForEachChunk(image, size, [&](uint32_t tag, const uint8_t* data, uint32_t length, size_t at) {
        // After the first failure the rest of the chunks are walked without loading, so no later
        // loader replaces the message. The main pass differs: it goes on calling loaders.
        if (!ok || length == 0) return;
        const ChunkHandler* handler = ChunkLoaders_Find(tag);
        char text[5];
        if (IsGeneralTag(tag)) {
            ok = PreScanGeneral(handler, data, length, image, size, &registered);
        } else if (handler != nullptr && handler->preScan != nullptr) {
            if (tag == ChunkTag("STRG")) StartupConsole->Output("ID_STRG\n");
            if (tag == ChunkTag("CODE")) StartupConsole->Output("Code_Load()\n");
            if (tag == ChunkTag("VARI")) StartupConsole->Output("VARI_Load()\n");
            ok = CallLoader(handler->preScan, data, length, image, size, TagText(tag, text));
            if (!ok && state.error.empty()) {
                Fail("chunk %s at offset %zu could not be loaded", TagText(tag, text), at);
            }
        }
    });
    return ok && walked;
}

bool LoadGameData() {
    StartupConsole->Output("LoadGameData()\n");
    DataFileState::LoadedFile& state = State();
    return LoadGameData_ProcessChunks(state.image.get(), state.size);
}

bool DataFile_MainPass() { return LoadGameData(); }

bool LoadGameData_ProcessChunks(const uint8_t* image, size_t size) {
    DataFileState::LoadedFile& state = State();
    state.error.clear();
    StartupConsole->Output("initialise everything! %p, %u\n", static_cast<const void*>(image), unsigned(size));
    // Runs before the image is looked at, so the reset hooks have run even when the load then
    // fails.
    DataFile_State().hooks.resetAssets.Run();
    // The global object is made here when compiled code is linked; without a
    // link record start-up makes it.
    if (Code_GetLinkTable() != nullptr) {
        LinkStep_PrepareGlobals();
        Host_Provider().CreateGlobalObject();
    }
    if (image == nullptr) return Fail("no game data loaded");
    if (!CheckForm(image, size)) return false;
    bool ok = true;
    // The first fault is the one reported; the walk reads on after it.
    std::string firstError;
    const bool walked = ForEachChunk(image, size, [&](uint32_t tag, const uint8_t* data, uint32_t length, size_t at) {
        char text[5];
        TagText(tag, text);
        StartupConsole->Output("Process Chunk: %s   %u  (%4.2fMB)\n", text, length, double(length) / 1048576.0);
        // An empty chunk is logged but not looked up, so an unknown tag with no data does not fail
        // the load.
        if (length == 0) return;
        const ChunkHandler* handler = ChunkLoaders_Find(tag);
        if (handler == nullptr) {
            DebugConsole->Output("unknown Chunk %s:%d\n", text, int32_t(tag));
            if (firstError.empty()) {
                Fail("unknown chunk %s (%d) at offset %zu", text, int32_t(tag), at);
                firstError = state.error;
            }
            ok = false;
            return;
        }
        if (handler->mainPass == nullptr) return;
        // Cleared for each loader, so a text found after a failure belongs to this chunk and not
        // to an earlier one.
        state.error.clear();
        if (!CallLoader(handler->mainPass, data, length, image, size, text)) {
            // FUNC_Load stands in the table without a wrapper, so a message it leaves with the
            // link step is fetched here.
            if (state.error.empty() && tag == ChunkTag("FUNC")) state.error = LinkStep_Error();
            if (state.error.empty()) Fail("chunk %s at offset %zu could not be loaded", text, at);
            if (firstError.empty()) firstError = state.error;
            ok = false;
        }
    });
    // A header spoilt during the walk (by a damaged reference chain) ends it.
    if (!walked) {
        if (firstError.empty()) firstError = state.error;
        ok = false;
    }
    // state.error may by now hold a later fault or have been cleared for a later loader, so the
    // first one is put back. After a walk without faults this leaves it empty.
    state.error = firstError;
    // The hooks run whether or not the chunks loaded; the linking below needs a pass without
    // faults and comes after them.
    DataFile_State().hooks.afterChunks.Run();
    if (ok && !LinkStep_LinkRecord()) {
        state.error = LinkStep_Error();
        ok = false;
    }
    GC_SetCurrentGeneration(0);
    return ok;
}

void DataFile_Free() {
    // Assigning a fresh record drops the image together with the lists that point into it.
    // Registered chunk loaders, hooks and the link record live outside LoadedFile and stay.
    State() = DataFileState::LoadedFile{};
    DebugCompanion_Clear();
    LinkStep_SetFormatVersion(0);
    LinkStep_ClearError();
}

bool DataFile_LoadFailure(const char* text) {
    // Stored as it is, without formatting, so percent signs and long texts survive. A null text
    // leaves the error empty, and the pass then supplies its generic message.
    State().error = text != nullptr ? text : "";
    return false;
}

const char* DataFile_Error() {
    const DataFileState::LoadedFile& state = State();
    if (state.error.empty()) return LinkStep_Error();
    return state.error.c_str();
}

DataFileHookLists& DataFile_HookLists() { return DataFile_State().hooks; }

// ---- the image ------------------------------------------------------------------------------

const uint8_t* DataFile_Image() { return State().image.get(); }
size_t DataFile_ImageSize() { return State().size; }

bool Wad_ContainsPointer(const void* p) {
    const DataFileState::LoadedFile& state = State();
    if (!state.image) return false;
    const auto* byte = static_cast<const uint8_t*>(p);
    return byte >= state.image.get() && byte <= state.image.get() + state.size;
}

// Takes the offset of the text itself. String-table offsets point at a length word and go through
// DataFile_StringAt instead.
const char* DataFile_GetString(uint32_t offset) {
    const DataFileState::LoadedFile& state = State();
    return state.image ? StringIn(offset, state.image.get(), state.size) : nullptr;
}

const char* DataFile_GamePath() { return State().gamePath.c_str(); }
const char* DataFile_OptionsIniPath() { return State().optionsIniPath.c_str(); }
const char* DataFile_DebugFilePath() { return State().debugFilePath.c_str(); }
const char* DataFile_WorkingDirectory() { return State().workingDirectory.c_str(); }

// Works from its argument alone, so it can be used before a load; a null path counts as a bare
// name and gives "options.ini".
void DataFile_MakeOptionsIniPath(const char* gamePath, char* out, size_t outSize) {
    CopyOut(OptionsIniPathOf(gamePath ? gamePath : ""), out, outSize);
}

void DataFile_MakeDebugFilePath(const char* gamePath, char* out, size_t outSize) {
    CopyOut(DebugPathOf(gamePath ? gamePath : ""), out, outSize);
}

// ---- what the chunks gave -------------------------------------------------------------------

int32_t DataFile_FormatVersion() { return State().formatVersion; }
bool DataFile_HasCodeChunk() { return State().hasCode; }

namespace {
// No bounds check here: callers compare the index with the count first. Reading byte by byte
// allows any alignment.
uint32_t WordAt(const WordList& list, uint32_t index) { return ReadU32(list.words + size_t(index) * 4); }
}  // namespace

uint32_t DataFile_StringCount() { return State().strings.count; }
const char* DataFile_StringAt(uint32_t index) {
    const DataFileState::LoadedFile& state = State();
    const WordList& list = state.strings;
    if (index >= list.count || !state.image) return nullptr;
    return StringEntryIn(WordAt(list, index), state.image.get(), state.size);
}
uint32_t DataFile_GlobalInitCount() { return State().globalInit.count; }
int32_t DataFile_GlobalInitCode(uint32_t index) {
    const WordList& list = State().globalInit;
    return index < list.count ? int32_t(WordAt(list, index)) : -1;
}
uint32_t DataFile_GameEndCount() { return State().gameEnd.count; }
int32_t DataFile_GameEndCode(uint32_t index) {
    const WordList& list = State().gameEnd;
    return index < list.count ? int32_t(WordAt(list, index)) : -1;
}
uint32_t DataFile_FeatureCount() { return State().features.count; }
const char* DataFile_FeatureName(uint32_t index) {
    const WordList& list = State().features;
    return index < list.count ? DataFile_GetString(WordAt(list, index)) : nullptr;
}
const uint8_t* DataFile_TexturePageData(size_t* length) {
    const DataFileState::LoadedFile& state = State();
    if (length) *length = state.texturePagesLength;
    return state.texturePages;
}

// ---- the data file's own chunk loaders ------------------------------------------------------

namespace {

// The loaded string table as the interpreter reads it.
class CDataFileStrings final : public IStringTableProvider {
public:
    // Looks the table up on each call, so the provider holds no data of its own and needs no
    // renewal after another load.
    const char* String(uint32_t index) override { return DataFile_StringAt(index); }
};

CDataFileStrings g_strings;

}  // namespace

bool DataFile_LoadStringTable(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    WordList list;
    if (!ReadWordList("STRG", chunk, length, &list)) return false;
    // Every entry is proved before the list is stored, so a bad table leaves the previous one and
    // its provider in place.
    for (uint32_t i = 0; i < list.count; ++i) {
        const uint32_t offset = ReadU32(list.words + size_t(i) * 4);
        if (offset != 0 && StringEntryIn(offset, file, fileSize) == nullptr)
            return Fail("STRG chunk: string %u at offset %u lies outside the file (%zu bytes)", i, offset,
                        fileSize);
    }
    State().strings = list;
    StringTable_SetProvider(&g_strings);
    return true;
}

bool DataFile_MarkCodeChunk(const uint8_t* chunk, uint32_t length, const uint8_t*, size_t) {
    WordList list;
    if (!ReadWordList("CODE", chunk, length, &list)) return false;
    State().hasCode = true;
    Code_SetCodeChunk(true, int32_t(list.count));
    return true;
}

namespace {

// Operand size of a data type, for stepping over an instruction's operand.
uint32_t OperandSize(uint32_t type) {
    // Sizes in bytes. Types not listed count as having no operand, so the step stays at the one
    // instruction word.
    switch (type) {
        case 0: case 3: return 8;
        case 1: case 2: case 4: case 5: case 6: return 4;
        default: return 0;
    }
}

// The older opcode numbering to the current one.
constexpr uint8_t kOldOpcodeMap[32] = {0,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                       20, 21, 21, 21, 21, 21, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31};

void ConvertBytecode(uint8_t* code, uint32_t length) {
    // Steps from instruction to instruction, as operand bytes must not be mapped. The map is not
    // repeatable: 1 becomes 5, and 5 would become 9, so code may pass through here just once.
    for (uint32_t pc = 0; length - pc >= 4;) {
        uint8_t* word = code + pc;
        const uint8_t old = word[3];
        const uint8_t converted = kOldOpcodeMap[old & 0x1F];
        word[3] = uint8_t((old & 0xE0) | converted);
        // Old opcodes 0x11 to 0x16 all become 21, and byte 1 keeps which one it was: old byte 0x13
        // gives opcode 0x15 with 3 in byte 1.
        if (converted == 21) word[1] = uint8_t(old - 0x10);
        uint32_t step = 4;
        // Bit 0x40 marks an operand behind the word, its type in the low half of byte 2. Type 0
        // makes the step 4 + 8 = 12.
        if (old & 0x40) step += OperandSize(word[2] & 0x0F);
        // Without this, pc could pass length and the unsigned length - pc in the loop condition
        // would wrap to a huge value.
        if (length - pc < step) break;
        pc += step;
    }
}

}  // namespace

bool DataFile_ConvertCode(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    WordList list;
    if (!ReadWordList("CODE", chunk, length, &list)) return false;
    // The version was stored by the general chunk in the pre-scan; newer files already use the
    // current opcodes, so their entries are not walked here.
    if (State().formatVersion >= kVariableCurrentNameFormat) return true;
    // Convert only after every entry was checked, so a damaged entry leaves
    // the code untouched.
    for (int pass = 0; pass < 2; ++pass) {
        for (uint32_t i = 0; i < list.count; ++i) {
            const uint32_t entry = WordAt(list, i);
            if (uint64_t(entry) + 8 > fileSize)
                return Fail("CODE entry %u at offset %u lies outside the file (%zu bytes)", i, entry, fileSize);
            const uint32_t codeLength = ReadU32(file + entry + 4);
            if (uint64_t(codeLength) > fileSize - entry - 8)
                return Fail("CODE entry %u: bytecode of %u bytes runs past the end of the file", i, codeLength);
            // Converts in place. The loader signature is const, but the image passed in must be
            // writable memory, as the stored copy is.
            if (pass == 1) ConvertBytecode(const_cast<uint8_t*>(file) + entry + 8, codeLength);
        }
    }
    return true;
}

bool DataFile_LoadGlobalInit(const uint8_t* chunk, uint32_t length, const uint8_t*, size_t) {
    return ReadWordList("GLOB", chunk, length, &State().globalInit);
}

bool DataFile_LoadGameEnd(const uint8_t* chunk, uint32_t length, const uint8_t*, size_t) {
    return ReadWordList("QXEN", chunk, length, &State().gameEnd);
}

bool DataFile_LoadFeatures(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    WordList list;
    if (!ReadWordList("FEAT", chunk, length, &list) || !CheckStringList("FEAT", list, file, fileSize)) return false;
    State().features = list;
    return true;
}

// Texture-page entries are at least 22 bytes: the texture loader rewrites the
// 16-bit texture index at entry offset 20.
constexpr uint32_t kTexturePageEntryMinSize = 22;

bool DataFile_KeepTexturePages(const uint8_t* chunk, uint32_t length, const uint8_t*, size_t fileSize) {
    WordList list;
    if (!ReadWordList("TPAG", chunk, length, &list)) return false;
    for (uint32_t i = 0; i < list.count; ++i) {
        const uint32_t entry = WordAt(list, i);
        if (uint64_t(entry) + kTexturePageEntryMinSize > fileSize)
            return Fail("TPAG entry %u at offset %u lies outside the file (%zu bytes)", i, entry, fileSize);
    }
    State().texturePages = chunk;
    State().texturePagesLength = length;
    return true;
}

// The result matters: false would fail the whole load over a chunk that is not read here.
bool DataFile_SkipNineSlice(const uint8_t*, uint32_t, const uint8_t*, size_t) {
    DebugConsole->Output("Nine-slice resource type not handled yet\n");
    return true;
}

bool DataFile_LoadVariables(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    if (VARI_Load(chunk, length, file, fileSize)) return true;
    // VARI_Load leaves its message with the link step. It is copied here because the pre-scan
    // looks in State().error alone and would otherwise put its generic text there.
    State().error = LinkStep_Error();
    return false;
}
