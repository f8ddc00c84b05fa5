// Options chunk (OPTN) in its current and old forms, the option defaults and
// the option constants.
#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/process.h"
#include "engine/core/sandbox.h"
#include "engine/core/window_record.h"
#include "engine/datafile/datafile_state.h"
#include "engine/datafile/general_settings.h"
#include "engine/datafile/settings_chunk_reader.h"
#include "engine/value/value.h"

using namespace settings_chunk;

namespace {

// Turns an options chunk into the shared options state and pushes the results on to the process,
// window, error, value and sandbox settings. The sign of the chunk's first word picks one of two
// layouts. Both loaders check the length and the constant count before they write anything, then
// store flags and values, apply the flags, set the window colour and read the name/value constants
// last. The old layout keeps some flag bits from the state it finds, so defaults have to be in
// place before a load. The two number parsers at the end also serve the options.ini code.
constexpr uint32_t Bit(uint32_t n) { return 1u << n; }

// Bits on by default.
constexpr uint32_t kDefaultFlags = Bit(4) | Bit(9) | Bit(10) | Bit(11) | Bit(12) | Bit(13) | Bit(14) | Bit(16) |
                                   Bit(18) | Bit(OPTION_ARRAY_COPY_ON_WRITE);
// The bit list above and the shared constant must change together, or the build stops here.
static_assert(kDefaultFlags == kOptionDefaultFlags);
// Bits the per-pass defaults leave alone.
constexpr uint32_t kKeptByDefaults = Bit(OPTION_AUDIO_ENABLED) | Bit(OPTION_COLLISION_COMPATIBILITY) |
                                     Bit(OPTION_FILE_SANDBOX_OFF) | Bit(OPTION_ARRAY_COPY_ON_WRITE);

// Current form.
constexpr size_t kCurrentFlags = 8;
constexpr size_t kCurrentValueA = 16;
constexpr size_t kCurrentWindowColour = 20;
constexpr size_t kCurrentValueB = 36;
constexpr size_t kCurrentValueC = 40;
constexpr size_t kCurrentString = 52;
constexpr size_t kCurrentNonzero = 56;
constexpr size_t kCurrentConstantCount = 60;
// The pairs start right after the fixed fields, so this is also the shortest length the loader
// accepts.
constexpr size_t kCurrentConstants = 64;

// Old form: field offset of each flag bit.
struct OldFlagField {
    uint32_t bit;
    size_t offset;
};
// A nonzero 32-bit field turns its bit on: a 1 at byte 24 sets bit 5. Bits 7, 19, 24 and 25 have
// no entry, so an old chunk leaves them off. The highest offset, 136, stays below kOldConstants,
// so the loader's length check covers every read made through this table.
constexpr OldFlagField kOldFlagFields[] = {
    {0, 0},    {1, 4},    {2, 8},    {3, 12},   {4, 16},   {5, 24},   {6, 28},   {8, 52},
    {9, 60},   {10, 64},  {11, 68},  {12, 72},  {13, 76},  {14, 80},  {15, 88},  {16, 92},
    {17, 108}, {18, 116}, {20, 124}, {21, 128}, {22, 132}, {23, 136},
};
constexpr uint32_t kOldFormBit23 = 23;
// Bits the old form sets from its fields (0 to 25); the rest keep their values.
constexpr uint32_t kOldFormBits = (1u << 26) - 1;
constexpr size_t kOldValueA = 20;
constexpr size_t kOldWindowColour = 32;
constexpr size_t kOldValueB = 56;
constexpr size_t kOldValueC = 84;
constexpr size_t kOldString = 104;
constexpr size_t kOldNonzero = 112;
constexpr size_t kOldConstantCount = 140;
constexpr size_t kOldConstants = 144;

// The engine switches the flags steer.
void ApplyFlags() {
    // The bit is cleared in the stored flags themselves, so later readers of the options see
    // windowed mode too. The other settings are copies, which is why this function has to run
    // again after each change of the flags.
    if (Process_Settings().forceWindowed) Options_State().flags &= ~Bit(OPTION_FULLSCREEN);
    Error_State().everyErrorAborts = Options_Flag(OPTION_EVERY_ERROR_ABORTS);
    Value_State().copyOnWrite = Options_Flag(OPTION_ARRAY_COPY_ON_WRITE);
    WindowState& window = Window_State();
    window.optionShowCursor = Options_Flag(OPTION_SHOW_CURSOR);
    window.optionAltEnter = Options_Flag(OPTION_ALT_ENTER_FULLSCREEN);
    Sandbox_SetDisabled(Options_Flag(OPTION_FILE_SANDBOX_OFF));
}

OptionsChunkResult Malformed(const char* what) {
    ReleaseConsole->Output("Options chunk: %s\n", what);
    return OPTIONS_CHUNK_MALFORMED;
}

// Known names go to their own settings. Any other name, including an unknown one that starts with
// "@@", is appended in file order, and duplicates are kept.
void ApplyConstant(const std::string& name, const std::string& value) {
    OptionsState& o = Options_State();
    if (name == "@@SleepMargin") {
        // A negative margin would lengthen every frame's sleep.
        Process_Settings().sleepMargin = std::max(0, Options_ParseInt(value.c_str()));
    } else if (name == "@@DrawColour") {
        // Tells a given colour of 0 apart from no colour at all.
        o.hasDrawColour = true;
        o.drawColour = Options_ParseUnsigned(value.c_str());
    } else if (name == "@@VersionMajor") {
        o.versionMajor = Options_ParseInt(value.c_str());
    } else if (name == "@@VersionMinor") {
        o.versionMinor = Options_ParseInt(value.c_str());
    } else if (name == "@@VersionBuild") {
        o.versionBuild = Options_ParseInt(value.c_str());
    } else if (name == "@@VersionRevision") {
        o.versionRevision = Options_ParseInt(value.c_str());
    } else {
        o.constants.emplace_back(name, value);
    }
}

// Reads `count` name/value pairs at `at`; the caller checked that they fit.
// A pair with a bad string offset is logged and skipped.
void ReadConstants(const uint8_t* chunk, size_t at, uint32_t count, const uint8_t* file, size_t fileSize) {
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* pair = chunk + at + size_t{i} * 8;
        std::string name, value;
        // Both strings must be readable before anything is applied, so a name never arrives
        // without its value.
        if (!FileString(file, fileSize, U32(pair), &name) || !FileString(file, fileSize, U32(pair + 4), &value)) {
            ReleaseConsole->Output("Options chunk: constant %u has a bad string offset\n", i);
            continue;
        }
        ApplyConstant(name, value);
    }
}

// Checks a signed constant count against the bytes left after `at`.
bool ConstantsFit(int32_t count, size_t length, size_t at) {
    // The order of the tests matters: the sign is checked before the cast to unsigned, and the
    // start before the subtraction, which would otherwise wrap. With length 80 and a start of 64,
    // two pairs fit and a count of 3 is refused.
    return count >= 0 && at <= length && static_cast<uint64_t>(count) <= (length - at) / 8;
}

void SetWindowColour(int32_t colour) {
    Options_State().windowColour = colour;
    Window_SetColour(colour);
}

OptionsChunkResult LoadCurrentForm(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    // Eight bytes are enough to read the form version. The full length is tested only after it, so
    // a short chunk of another version counts as ignored, not as malformed.
    if (length < 8) return Malformed("too short");
    if (I32(chunk + 4) != 2) return OPTIONS_CHUNK_IGNORED;  // unknown form version: defaults stay
    if (length < kCurrentConstants) return Malformed("too short");
    const int32_t count = I32(chunk + kCurrentConstantCount);
    if (!ConstantsFit(count, length, kCurrentConstants)) return Malformed("constant count exceeds the chunk");

    OptionsState& o = Options_State();
    // The field is 64 bits wide and only its low half is kept. Unlike the old form, this replaces
    // all 32 flag bits.
    o.flags = static_cast<uint32_t>(U64(chunk + kCurrentFlags));
    o.valueA = I32(chunk + kCurrentValueA);
    o.valueB = I32(chunk + kCurrentValueB);
    o.valueC = I32(chunk + kCurrentValueC);
    o.stringOffset = U32(chunk + kCurrentString);
    o.nonzeroValue = I32(chunk + kCurrentNonzero) != 0;
    // Reads the flags back from the shared state, so they must be stored first.
    ApplyFlags();
    SetWindowColour(I32(chunk + kCurrentWindowColour));
    ReadConstants(chunk, kCurrentConstants, static_cast<uint32_t>(count), file, fileSize);
    return OPTIONS_CHUNK_LOADED;
}

OptionsChunkResult LoadOldForm(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    if (length < kOldConstants) return Malformed("too short");
    const int32_t count = I32(chunk + kOldConstantCount);
    if (!ConstantsFit(count, length, kOldConstants)) return Malformed("constant count exceeds the chunk");

    OptionsState& o = Options_State();
    // Bits 26 to 31 carry over from the current state; the lower ones start at zero and are built
    // up in a local copy.
    uint32_t flags = o.flags & ~kOldFormBits;
    for (const OldFlagField& field : kOldFlagFields) {
        // Before format 5 the field for bit 23 is not read and the bit keeps its present value.
        // The general settings must therefore hold the format version before this chunk is loaded.
        if (field.bit == kOldFormBit23 && GeneralInfo_State().formatVersion < 5) {
            flags |= o.flags & Bit(kOldFormBit23);
            continue;
        }
        if (I32(chunk + field.offset) != 0) flags |= Bit(field.bit);
    }
    o.flags = flags;
    o.valueA = I32(chunk + kOldValueA);
    o.valueB = I32(chunk + kOldValueB);
    o.valueC = I32(chunk + kOldValueC);
    o.stringOffset = U32(chunk + kOldString);
    o.nonzeroValue = I32(chunk + kOldNonzero) != 0;
    ApplyFlags();
    SetWindowColour(I32(chunk + kOldWindowColour));
    ReadConstants(chunk, kOldConstants, static_cast<uint32_t>(count), file, fileSize);
    return OPTIONS_CHUNK_LOADED;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Larger than any base in use, so the terminator or a foreign character ends the digit loop.
    return 99;
}

}  // namespace

OptionsState& Options_State() { return DataFile_State().options; }


void Options_ResetDefaults() {
    // Taken before the state is replaced, because the new state would have lost these bits.
    const uint32_t kept = Options_State().flags & kKeptByDefaults;
    OptionsState fresh;
    fresh.flags = (kDefaultFlags & ~kKeptByDefaults) | kept;
    Options_State() = std::move(fresh);
    Process_Settings().errorDisplay = true;
    Error_State().showErrors = true;
    ApplyFlags();
}

// Unlike Options_ResetDefaults, this also gives up the kept bits and leaves the error display
// switches alone.
void Options_ResetAll() {
    Options_State() = OptionsState{};
    ApplyFlags();
}

OptionsChunkResult Options_ReadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    if (!chunk || !ChunkInFile(chunk, length, file, fileSize)) return Malformed("chunk lies outside the file");
    if (length < 4) return Malformed("too short");
    // In the old form the first word is the field of flag bit 0; a negative value there marks the
    // current form.
    return I32(chunk) < 0 ? LoadCurrentForm(chunk, length, file, fileSize) : LoadOldForm(chunk, length, file, fileSize);
}

bool Options_LoadChunk(const uint8_t* chunk, uint32_t length, const uint8_t* file, size_t fileSize) {
    // An ignored form version gives false too; Options_ReadChunk tells it apart from damage.
    return Options_ReadChunk(chunk, length, file, fileSize) == OPTIONS_CHUNK_LOADED;
}

// The prefix picks the base: "0x1F" gives 31, "010" gives 8 and "-1" wraps to 4294967295. Parsing
// stops at the first character that is no digit of the base; null or no digits give 0.
uint32_t Options_ParseUnsigned(const char* text) {
    if (!text) return 0;
    while (IsBlank(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    int base = 10;
    // A hex digit must follow the x. A bare "0x" is read as octal instead and gives 0.
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && DigitValue(text[2]) < 16) {
        base = 16;
        text += 2;
    } else if (text[0] == '0') {
        base = 8;
    }
    uint64_t value = 0;
    bool overflow = false;
    for (int d; (d = DigitValue(*text)) < base; ++text) {
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        // Capping at each step keeps the 64-bit product from overflowing, however long the text
        // is. The flag is still needed for negative input: "-4294967295" fits and gives 1, while
        // "-4294967296" overflows and gives 4294967295.
        if (value > UINT32_MAX) {
            overflow = true;
            value = UINT32_MAX;
        }
    }
    if (overflow) return UINT32_MAX;
    const uint32_t v = static_cast<uint32_t>(value);
    return negative ? 0u - v : v;
}

// Decimal only: "12abc" gives 12 and "0x10" gives 0.
int32_t Options_ParseInt(const char* text) {
    if (!text) return 0;
    while (IsBlank(*text)) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // The cap is 2147483648, one above INT32_MAX, so that a negated value can reach INT32_MIN
        // exactly. The final clamp brings a positive one down to INT32_MAX.
        if (value > int64_t{INT32_MAX} + 1) value = int64_t{INT32_MAX} + 1;
    }
    if (negative) value = -value;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
