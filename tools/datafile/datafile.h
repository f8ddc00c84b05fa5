// Game data file writer.
//
// Builds a game data file in memory: the FORM container, the string table and
// one chunk after another, each from plain C++ records. Fields that refer to a
// string or to a record placed later are written as placeholders and patched
// by Finish(), when every chunk has its place in the file.
//
// Container: "FORM", uint32 (file size - 8), then the chunks back to back;
// a chunk is a 4-character tag, uint32 data length and the data. All numbers
// are little-endian; every offset is counted from the first byte of the file.
//
// Strings: the STRG chunk is uint32 count, count x uint32 offsets of string
// entries, then the entries. An entry is uint32 byte length, the bytes and a
// zero byte; each entry starts on a multiple of 4 within the chunk. STRG
// offsets point at an entry's length word; every other field that refers to a
// text points at its first character (length word + 4); 0 is "no string".
// Equal texts share one entry. The STRG chunk is placed where WriteStrings()
// was called, or last when it never was.
//
// Chunks appear in the order of the writer calls. The typed writers pad their
// chunk to a multiple of 4 bytes; BeginChunk/WriteRawChunk write exactly what
// they are given. The writer does not validate what the engine would reject:
// tests that need a damaged file change the finished bytes themselves.
//
// Misuse (an unbound label, a label outside every chunk, records whose counts
// disagree, a file over 4 GiB, writing after Finish) throws std::logic_error
// or one of its subclasses. A writer is used from one thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/datafile/chunk_builder.h"

namespace datafile {

// A text field: std::nullopt is written as string offset 0 (no string).
using Text = std::optional<std::string>;

// Format version of the current layouts (GEN8 byte 1).
constexpr uint8_t kCurrentFormatVersion = 17;
// First format version with the current bytecode, FUNC and VARI layouts.
constexpr uint8_t kFirstCurrentLayoutVersion = 15;

// ---------------------------------------------------------------- GEN8
struct GeneralInfo {
    uint8_t quiet = 0;                     // byte 0
    uint16_t unused2 = 0;                  // bytes 2-3, not read by the engine
    uint32_t unused4 = 0;                  // bytes 4-7, not read by the engine
    Text configName;                       // 8: null reads as "Default"
    uint32_t highestInstanceId = 100000;   // 12
    uint32_t highestTileId = 10000000;     // 16
    uint32_t gameId = 0;                   // 20
    std::array<uint8_t, 16> afterGameId{}; // 24: the 16 bytes kept after the game id
    Text gameName;                         // 40: save-area folder name
    uint32_t majorVersion = 2;             // 44: 2 or more is a version-2 game
    std::array<uint32_t, 3> versionRest{}; // 48: not read by the engine
    uint32_t windowWidth = 800;            // 60
    uint32_t windowHeight = 480;           // 64
    uint32_t windowFlags = 2;              // 68: bit 0 full screen, 12 sandbox, 13 roaming, 16 library flag
    std::array<uint8_t, 28> unused72{};    // 72: not read by the engine
    Text displayName;                      // 100 (format 10+)
    uint64_t value104 = 0;                 // 104 (format 11+), not read further
    uint64_t featureFlags = ~0ull;         // 112 (format 12+)
    uint32_t value120 = 0;                 // 120 (format 13+), not read further
    uint32_t value124 = 0;                 // 124 (format 14+), not read further
    std::vector<uint32_t> roomOrder;       // count + indices, placed by format version
    // Format 14+ with major version 2+: 8 + 32 unread bytes, then the speed.
    std::array<uint8_t, 40> beforeGameSpeed{};
    float gameSpeed = 60.0f;
};

// ---------------------------------------------------------------- OPTN
// Option flag bits (current form; the old form stores them as int32 fields).
enum OptionFlag : uint64_t {
    kOptionFullScreen = 1ull << 0,
    kOptionAudioEnabled = 1ull << 2,
    kOptionShowCursor = 1ull << 4,
    kOptionAltEnterSwitches = 1ull << 9,
    kOptionPauseWhenInactive = 1ull << 15,
    kOptionErrorsAbort = 1ull << 21,
    kOptionCollisionCompatibility = 1ull << 27,
    kOptionSandboxOff = 1ull << 28,
    kOptionArrayCopyOnWrite = 1ull << 29,
};
// The engine's defaults: bits 4, 9, 10-14, 16, 18 and 29.
constexpr uint64_t kOptionDefaultFlags = (1ull << 4) | (1ull << 9) | (0x1Full << 10) | (1ull << 16) |
                                         (1ull << 18) | (1ull << 29);

struct OptionConstant {
    Text name;
    Text value;
};

struct OptionsInfo {
    enum class Form { Current, Old };
    Form form = Form::Current;
    int32_t marker = INT32_MIN;        // current form: offset 0, must be negative
    int32_t formVersion = 2;           // current form: offset 4; the engine reads only 2
    uint64_t flags = kOptionDefaultFlags;
    int32_t valueA = 100;
    uint32_t windowColour = 0xFFFFFF;  // BGR
    int32_t valueB = 0;
    int32_t valueC = 0;
    Text text;                         // the string field (current 52, old 104)
    int32_t nonzeroValue = 255;        // current 56, old 112
    std::vector<OptionConstant> constants;
};

// ---------------------------------------------------------------- LANG
struct Language {
    Text name;
    Text region;
    std::vector<Text> entries;  // exactly one per LanguageTable::entryNames
};

struct LanguageTable {
    uint32_t header = 1;  // first word, not read by the engine
    std::vector<Text> entryNames;
    std::vector<Language> languages;
};

// ---------------------------------------------------------------- VARI / FUNC
// Reference chains. An occurrence is a label on an instruction in the code
// (normally inside a CODE chunk written by WriteCode or BeginChunk). The entry
// stores the file offset of the first occurrence and its count; each
// occurrence's word is patched to hold the distance in bytes to the next
// occurrence (0 in the last one):
//  - FUNC, format 15+: the word at the occurrence itself, all 32 bits;
//  - FUNC below 15: the word at occurrence + 4, all 32 bits;
//  - VARI: the operand word at occurrence + 4; format 15+ keeps its top 4
//    bits and puts the distance in the low 28, below 15 keeps the top 3 bits
//    and puts it in the low 29.
struct VariableEntry {
    Text name;
    int32_t instanceType = -1;  // format 15+ only
    int32_t variableId = -1;    // format 15+ only
    std::vector<Label> occurrences;
};

struct VariableTable {
    uint32_t globalCount = 0;    // format 15+ header
    uint32_t instanceCount = 0;  // 0 reads as 2
    uint32_t maxLocals = 0;
    std::vector<VariableEntry> variables;
};

struct FunctionEntry {
    Text name;
    std::vector<Label> occurrences;
};

struct CodeLocal {
    uint32_t value = 0;  // first word of the pair, not read by the engine
    Text name;
};

struct CodeLocals {
    Text codeName;
    std::vector<CodeLocal> locals;
};

struct FunctionTable {
    std::vector<FunctionEntry> functions;
    std::vector<CodeLocals> codeLocals;  // format 15+ only
};

// ---------------------------------------------------------------- CODE
// Format 15+: name, bytecode length, uint16 locals, uint16 argument word,
// int32 offset of the bytecode from that field, uint32 entry offset; the
// bytecode of every entry follows the entries. Below 15: name, length and
// the bytecode right after.
struct CodeEntry {
    Text name;
    std::vector<uint8_t> bytecode;
    uint16_t localsCount = 0;
    uint16_t argumentWord = 0;  // bits 0-12 argument count, 13-15 flags
    uint32_t entryOffset = 0;
};

// ---------------------------------------------------------------- SCPT
struct ScriptEntry {
    Text name;
    uint32_t codeIndex = 0;
    bool constructor = false;  // sets bit 31 of the code index word
};

// ---------------------------------------------------------------- EXTN
struct ExtensionFunction {
    Text name;
    uint32_t id = 0;                  // function index 500000 + id
    uint32_t callingConvention = 12;
    uint32_t returnType = 2;          // 1 text, otherwise a number
    Text externalName;
    std::vector<uint32_t> argumentKinds;  // 1 text, otherwise a number
};

struct ExtensionFile {
    Text fileName;
    Text finalFunction;
    Text initFunction;
    uint32_t kind = 0;
    std::vector<ExtensionFunction> functions;
};

struct ExtensionOption {
    enum Kind : uint32_t { kBoolean = 0, kNumber = 1, kText = 2 };
    Text name;
    Text value;            // plain text; written base64-encoded
    uint32_t kind = kText;
    bool valueIsEncoded = false;  // true: `value` is written as it is
};

struct ExtensionPackage {
    Text folderName;
    Text name;
    Text version;
    Text className;
    std::vector<std::optional<ExtensionFile>> files;      // nullopt: offset 0
    std::vector<std::optional<ExtensionOption>> options;  // nullopt: offset 0
};

// ---------------------------------------------------------------- TPAG / TXTR
// A texture-page entry: ten 16-bit placement values (position and size on the
// page, offsets, sizes; read by the graphics loaders) and, at offset 20, the
// 16-bit TXTR index that the engine replaces with its texture id.
struct TexturePageEntry {
    std::array<uint16_t, 10> placement{};
    uint16_t textureIndex = 0;
};

struct TextureEntry {
    uint32_t flags = 0;
    uint32_t mipCount = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t groupIndex = 0;
    // Image data written into the TXTR chunk; nullopt writes offset 0 and
    // `dataLength` as the data length.
    std::optional<std::vector<uint8_t>> imageData;
    uint32_t dataLength = 0;
};

// ---------------------------------------------------------------- writer
class DataFileWriter {
public:
    // `formatVersion` is written as GEN8 byte 1 and selects the layouts of
    // GEN8, FUNC, VARI and CODE (8 or more).
    explicit DataFileWriter(uint8_t formatVersion = kCurrentFormatVersion);
    ~DataFileWriter();
    DataFileWriter(const DataFileWriter&) = delete;
    DataFileWriter& operator=(const DataFileWriter&) = delete;

    uint8_t FormatVersion() const { return formatVersion_; }

    // Adds a text to the string table (once per distinct text).
    StringId AddString(const std::string& text);
    uint32_t StringCount() const { return static_cast<uint32_t>(strings_.size()); }

    // A label to be bound later with ChunkBuilder::Bind.
    Label NewLabel();

    // A chunk of any kind, written field by field. The reference stays valid
    // for the writer's lifetime.
    ChunkBuilder& BeginChunk(const char (&tag)[5]);
    void WriteRawChunk(const char (&tag)[5], const std::vector<uint8_t>& data);

    // Places the STRG chunk here (once).
    void WriteStrings();

    void WriteGeneral(const GeneralInfo& info);                  // GEN8
    void WriteOptions(const OptionsInfo& options);               // OPTN
    void WriteLanguages(const LanguageTable& table);             // LANG
    void WriteVariables(const VariableTable& table);             // VARI
    void WriteFunctions(const FunctionTable& table);             // FUNC
    // CODE; returns a label on the first byte of each entry's bytecode, for
    // reference-chain occurrences (label.Plus(n) is byte n of that bytecode).
    std::vector<Label> WriteCode(const std::vector<CodeEntry>& entries);
    // SCPT; nullopt slots are written as offset 0.
    void WriteScripts(const std::vector<std::optional<ScriptEntry>>& scripts);
    void WriteGlobalInitCode(const std::vector<uint32_t>& codeIndices);  // GLOB
    void WriteGameEndCode(const std::vector<uint32_t>& codeIndices);     // QXEN
    void WriteFeatures(const std::vector<Text>& names);                  // FEAT
    // EXTN; nullopt packages are written as offset 0.
    void WriteExtensions(const std::vector<std::optional<ExtensionPackage>>& packages);
    // TPAG; returns a label on each entry (other chunks refer to entries by
    // their file offset).
    std::vector<Label> WriteTexturePages(const std::vector<TexturePageEntry>& entries);
    void WriteTextures(const std::vector<TextureEntry>& textures);    // TXTR

    // Lays out the file, patches every placeholder and returns the bytes.
    // Further writes throw; calling Finish again returns the same bytes.
    const std::vector<uint8_t>& Finish();
    // Finish() and write the bytes to `path` (through a temporary file that
    // is renamed into place). False when the file cannot be written.
    bool WriteToFile(const std::string& path);

    // Places in the finished file (valid after Finish).
    uint32_t OffsetOf(Label label) const;
    uint32_t StringEntryOffset(StringId id) const;  // its length word
    uint32_t StringTextOffset(StringId id) const;   // its first character
    uint32_t ChunkOffset(uint32_t chunkIndex) const;  // its tag; data at +8

private:
    friend class ChunkBuilder;
    struct LabelSite {
        uint32_t chunk = UINT32_MAX;
        uint32_t offset = 0;
    };
    struct Chain {
        std::vector<Label> occurrences;
        int32_t wordOffset;  // from the occurrence to the patched word
        uint32_t keepMask;   // bits of the old word kept
    };

    ChunkBuilder& NewChunk(const char* tag);
    void RequireOpen() const;
    void BindLabel(Label label, uint32_t chunk, uint32_t offset);
    void WriteChainEntry(ChunkBuilder& chunk, const std::vector<Label>& occurrences, int32_t wordOffset,
                         uint32_t keepMask);
    void BuildStringTable(ChunkBuilder& chunk);
    uint32_t ResolveLabel(uint32_t id, int32_t addend) const;
    void ApplyFixups(ChunkBuilder& chunk);
    void ApplyChain(const Chain& chain);
    uint8_t* FileBytesAt(uint32_t fileOffset, uint32_t size);

    uint8_t formatVersion_;
    std::vector<std::string> strings_;
    std::unordered_map<std::string, uint32_t> stringIndex_;
    std::vector<LabelSite> labels_;
    std::vector<std::unique_ptr<ChunkBuilder>> chunks_;
    std::vector<Chain> chains_;
    uint32_t stringChunk_ = UINT32_MAX;
    std::vector<uint32_t> stringEntryPos_;  // within the STRG chunk data
    std::vector<uint32_t> chunkOffsets_;
    bool finished_ = false;
    std::vector<uint8_t> bytes_;
};

// Standard base64 (A-Z a-z 0-9 + /, '=' padding) of `text`.
std::string Base64_Encode(const std::string& text);

// ---------------------------------------------------------------- FONT
// A glyph record: eight int16 fields (character, x, y, w, h, shift, offset,
// pair count) and the kerning pairs (preceding character, amount).
struct FontGlyphRecord {
    uint16_t ch = 0;
    int16_t x = 0, y = 0, w = 0, h = 0, shift = 0, offset = 0;
    std::vector<std::pair<int16_t, int16_t>> kerning;
};

// A font entry; format 17+ writes the current layout (size as a float, the
// ascender fields, spread and line height), older formats the short one
// (size as an integer). Glyphs are written in the order given.
struct FontEntry {
    Text name;
    Text faceName;
    float size = 12.0f;
    bool bold = false;
    bool italic = false;
    uint16_t first = 32;
    uint8_t charset = 0;
    int32_t antiAlias = -1;  // -1: not stored; else stored + 1 in the top byte
    uint32_t last = 127;
    std::optional<Label> pageEntry;  // a TPAG entry label; nullopt writes 0
    float xscale = 1.0f, yscale = 1.0f;
    int32_t ascenderOffset = 0, ascender = 0;
    int32_t sdfSpread = 0;
    int32_t lineHeight = 0;  // 0: the largest glyph height
    std::vector<FontGlyphRecord> glyphs;
};

// FONT; nullopt entries are written as offset 0.
void WriteFonts(DataFileWriter& writer, const std::vector<std::optional<FontEntry>>& fonts);

}  // namespace datafile
