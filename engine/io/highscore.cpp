// The high-score table and its file.
#include "engine/io/highscore.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/code/arg_readers.h"
#include "engine/code/function_table.h"
#include "engine/core/file_areas.h"
#include "engine/draw/text_draw.h"
#include "engine/file/load_save.h"
#include "engine/io/io_state.h"
#include "engine/value/value.h"

namespace {

constexpr int kEntries = 10;
// Applies in both directions: Highscore_Save cuts longer names to this many bytes, and
// Highscore_LoadFile takes a greater length as damage.
constexpr int32_t kNameMax = 256;
const char kFileName[] = "hiscore.dat";
const char kDefaultName[] = "<nobody>";

using Entry = IoState::Highscores::Entry;
using Table = IoState::Highscores;

Table& State() { return Io_State().highscores; }

// Writes the lowest byte first whatever the platform: 300 becomes 2C 01 00 00. GetInt is its
// inverse.
void PutInt(std::vector<uint8_t>* out, int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

// Reads an int32 at `at` when four bytes remain.
bool GetInt(const std::vector<uint8_t>& bytes, size_t* at, int32_t* out) {
    // The subtraction is unsigned and would wrap if `*at` lay past the end; the second test
    // catches that case. On failure `*at` does not move.
    if (bytes.size() - *at < 4 || *at > bytes.size()) return false;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[*at + static_cast<size_t>(i)]) << (8 * i);
    *at += 4;
    *out = static_cast<int32_t>(bits);
    return true;
}

void SetReal(RValue* result, double value) {
    RValue_FreeIfNeeded(result);
    RValue_InitReal(result, value);
}

BUILTIN(F_HighscoreAdd) {
    Highscore_Insert(Arg_GetString(args, 0), Arg_GetInt32(args, 1));
}

BUILTIN(F_HighscoreClear) { Highscore_Clear(); }

BUILTIN(F_HighscoreName) {
    RValue_FreeIfNeeded(result);
    RValue_InitUndefined(result);
    RValue_SetString(result, Highscore_GetName(Arg_GetInt32(args, 0)).c_str());
}

BUILTIN(F_HighscoreValue) {
    SetReal(result, Highscore_GetScore(Arg_GetInt32(args, 0)));
}

// The height is split into ten rows by integer division: y1 = 100 and y2 = 255 give rows of 15,
// drawn from 100 to 235. Names start at x1; each score is shifted left by its own width so that it
// ends at x2.
BUILTIN(F_DrawHighscore) {
    const int32_t x1 = Arg_GetInt32(args, 0);
    const int32_t y1 = Arg_GetInt32(args, 1);
    const int32_t x2 = Arg_GetInt32(args, 2);
    const int32_t y2 = Arg_GetInt32(args, 3);
    const int32_t row = (y2 - y1) / 10;
    for (int k = 0; k < kEntries; ++k) {
        const float y = static_cast<float>(y1 + k * row);
        Text_Draw(static_cast<float>(x1), y, Highscore_GetName(k + 1).c_str(), -1, -1);
        char score[32];
        std::snprintf(score, sizeof score, "%d", Highscore_GetScore(k + 1));
        Text_Draw(static_cast<float>(x2 - Text_Width(score, -1)), y, score, -1, -1);
    }
}

}  // namespace

void Highscore_Clear() {
    for (Entry& entry : State().entries) entry = Entry{kDefaultName, true, 0};
}

// Keeps the table sorted from best to worst. The search passes equal scores, so a tie goes below
// the older entry: 30 added to 50, 30, 20 lands third. In a freshly cleared table, a score of 0
// ties with all ten entries and is dropped.
void Highscore_Insert(const char* name, int32_t score) {
    Table& table = State();
    int at = 0;
    while (at < kEntries && table.entries[at].score >= score) ++at;
    if (at == kEntries) return;
    // Runs from the bottom up so that each entry is copied before it is overwritten; the last one
    // falls off.
    for (int i = kEntries - 1; i > at; --i) table.entries[i] = table.entries[i - 1];
    table.entries[at] = Entry{name != nullptr ? name : "", true, score};
    table.changed = true;
}

std::string Highscore_GetName(int32_t position) {
    if (position < 1 || position > kEntries) return "";
    // Positions count from 1, array entries from 0.
    const Entry& entry = State().entries[position - 1];
    return entry.hasName ? entry.name : "";
}

int32_t Highscore_GetScore(int32_t position) {
    if (position < 1 || position > kEntries) return 0;
    return State().entries[position - 1].score;
}

bool Highscore_Changed() { return State().changed; }

// Fills entries from the top and stops at the first damaged one. It does not clear the table
// itself, so the caller must have done so, as Highscore_Load does.
void Highscore_LoadFile() {
    Table& table = State();
    std::vector<uint8_t> bytes;
    if (!OSFile_SaveExists(kFileName) || !LoadSave_ReadSaveFile(kFileName, &bytes)) return;
    size_t at = 0;
    int32_t magic = 0;
    int32_t length = 0;
    // GetInt succeeding proves that four bytes are there for memcmp to read.
    if (!GetInt(bytes, &at, &magic) || std::memcmp(bytes.data(), "HISC", 4) != 0) return;
    // The stored length may be smaller than the file but not larger.
    if (!GetInt(bytes, &at, &length) || length < 0 || static_cast<size_t>(length) > bytes.size()) return;
    // Entries are read while whole; a damaged one and those after it stay cleared.
    for (Entry& entry : table.entries) {
        // The entry is parsed with a separate cursor into a separate Entry; both are committed
        // only once the score has been read, so a half-read entry never reaches the table.
        size_t cursor = at;
        int32_t n = 0;
        if (!GetInt(bytes, &cursor, &n) || n < 0 || n > kNameMax) break;
        Entry read;
        read.hasName = n > 0;
        if (n > 0) {
            // Names are padded to a multiple of four: 5 bytes occupy 8, and 8 stay 8. Only the
            // first n bytes become the name.
            const size_t padded = (static_cast<size_t>(n) + 3) & ~static_cast<size_t>(3);
            if (bytes.size() - cursor < padded) break;
            read.name.assign(reinterpret_cast<const char*>(bytes.data() + cursor), static_cast<size_t>(n));
            cursor += padded;
        }
        if (!GetInt(bytes, &cursor, &read.score)) break;
        entry = read;
        at = cursor;
    }
    // Loading does not count as a change: Highscore_Save writes nothing until Highscore_Insert
    // sets this again.
    table.changed = false;
}

bool Highscore_Save() {
    Table& table = State();
    if (!table.changed) return true;
    // The last four bytes hold the place of the total length, which is known only at the end.
    std::vector<uint8_t> out = {'H', 'I', 'S', 'C', 0, 0, 0, 0};
    for (const Entry& entry : table.entries) {
        const std::string name = entry.hasName ? entry.name.substr(0, kNameMax) : "";
        // Header and integer fields are multiples of four bytes, so padding `out` as a whole pads
        // exactly this name, as the loader expects.
        PutInt(&out, static_cast<int32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        while (out.size() % 4 != 0) out.push_back(0xF0);
        PutInt(&out, entry.hasName ? entry.score : 0);
    }
    const uint32_t total = static_cast<uint32_t>(out.size());
    // The total includes the 8-byte header. A cleared table takes 16 bytes per entry, so 168 in
    // all.
    for (int i = 0; i < 4; ++i) out[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(total >> (8 * i));
    table.changed = false;
    return LoadSave_WriteFile(kFileName, out.data(), out.size());
}

void Highscore_Load() {
    // Inside this function the name hides the constant kEntries, the number of table rows.
    static const BuiltinEntry kEntries[] = {
        {"highscore_add", F_HighscoreAdd, 2},
        {"highscore_clear", F_HighscoreClear, 0},
        {"highscore_name", F_HighscoreName, 1},
        {"highscore_value", F_HighscoreValue, 1},
        {"draw_highscore", F_DrawHighscore, 4},
    };
    RegisterBuiltins(kEntries);
    // Must come before the load, which overwrites only the entries it can read and leaves the
    // others as they are.
    Highscore_Clear();
    Highscore_LoadFile();
}
