// Writers of the general settings chunks: GEN8, OPTN, LANG and FEAT.
#include <stdexcept>

#include "tools/datafile/datafile.h"

namespace datafile {

namespace {

// Offset of the room order's count, by format version (8 or more).
uint32_t RoomOrderOffset(uint8_t formatVersion) {
    // Each step grows by the field that WriteGeneral adds at that version: 4 bytes at 10
    // (displayName), 8 at 11 (value104), 8 at 12 (featureFlags), then 4 each at 13 and 14. A new
    // header field needs a change in both places.
    if (formatVersion <= 9) return 100;
    if (formatVersion == 10) return 104;
    if (formatVersion == 11) return 112;
    if (formatVersion == 12) return 120;
    if (formatVersion == 13) return 124;
    return 128;
}

// Old-form field offset of each option flag bit; -1 for bits the old form
// does not have.
constexpr int kOldFormFlagOffsets[30] = {
    0,  4,  8,   12,  16,  24,  28,  -1, 52, 60, 64, 68, 72, 76, 80,
    88, 92, 108, 116, -1, 124, 128, 132, 136, -1, -1, -1, -1, -1, -1,
};

void WriteOptionsCurrent(ChunkBuilder& chunk, const OptionsInfo& options) {
    chunk.I32(options.marker);
    chunk.I32(options.formVersion);
    chunk.U64(options.flags);
    chunk.I32(options.valueA);
    chunk.U32(options.windowColour);
    // The zero runs hold the later fields at their fixed positions; without this one valueB would
    // move 12 bytes forward.
    chunk.Zeros(12);
    chunk.I32(options.valueB);
    chunk.I32(options.valueC);
    chunk.Zeros(8);
    chunk.TextRef(options.text);
    chunk.I32(options.nonzeroValue);
}

// Flags and values are interleaved in this form, so they are first gathered in an array indexed by
// byte offset / 4 and then emitted in order.
void WriteOptionsOld(ChunkBuilder& chunk, const OptionsInfo& options) {
    // 35 int32 fields (offsets 0 to 136), then the constants' count at 140.
    uint32_t fields[35] = {};
    // Bit 8, for example, has offset 52 and sets fields[13] to 1. Bits marked -1, and those from
    // 30 up, are not written in this form.
    for (int bit = 0; bit < 30; ++bit)
        if (kOldFormFlagOffsets[bit] >= 0 && (options.flags >> bit & 1) != 0) fields[kOldFormFlagOffsets[bit] / 4] = 1;
    // These offsets (20, 32, 56, 84 and 112) are absent from the flag table, so no value
    // overwrites a flag.
    fields[20 / 4] = static_cast<uint32_t>(options.valueA);
    fields[32 / 4] = options.windowColour;
    fields[56 / 4] = static_cast<uint32_t>(options.valueB);
    fields[84 / 4] = static_cast<uint32_t>(options.valueC);
    fields[112 / 4] = static_cast<uint32_t>(options.nonzeroValue);
    for (uint32_t i = 0; i < 35; ++i) {
        // Word 26 is a string reference, which has to be emitted through TextRef instead of as a
        // plain number.
        if (i == 104 / 4)
            chunk.TextRef(options.text);
        else
            chunk.U32(fields[i]);
    }
}

}  // namespace

void DataFileWriter::WriteGeneral(const GeneralInfo& info) {
    ChunkBuilder& chunk = NewChunk("GEN8");
    const uint8_t version = formatVersion_;
    chunk.U8(info.quiet);
    chunk.U8(version);
    chunk.U16(info.unused2);
    chunk.U32(info.unused4);
    chunk.TextRef(info.configName);
    chunk.U32(info.highestInstanceId);
    chunk.U32(info.highestTileId);
    chunk.U32(info.gameId);
    chunk.Bytes(info.afterGameId.data(), info.afterGameId.size());
    chunk.TextRef(info.gameName);
    chunk.U32(info.majorVersion);
    for (uint32_t value : info.versionRest) chunk.U32(value);
    chunk.U32(info.windowWidth);
    chunk.U32(info.windowHeight);
    chunk.U32(info.windowFlags);
    chunk.Bytes(info.unused72.data(), info.unused72.size());
    // The conditions are cumulative: version 12 writes the display name and both 64-bit fields but
    // neither of the two words after them. The order must follow RoomOrderOffset.
    if (version >= 10) chunk.TextRef(info.displayName);
    if (version >= 11) chunk.U64(info.value104);
    if (version >= 12) chunk.U64(info.featureFlags);
    if (version >= 13) chunk.U32(info.value120);
    if (version >= 14) chunk.U32(info.value124);
    const uint32_t roomOrderAt = RoomOrderOffset(version);
    // Checked before the subtraction below, so the padding length cannot drop below zero. Zeros
    // then fills any gap up to the count.
    if (chunk.Size() > roomOrderAt) throw std::logic_error("datafile: general header overlaps its room order");
    chunk.Zeros(roomOrderAt - chunk.Size());
    chunk.U32(static_cast<uint32_t>(info.roomOrder.size()));
    for (uint32_t room : info.roomOrder) chunk.U32(room);
    // The trailing block depends on both the format version and the major version; otherwise the
    // chunk ends after the room order.
    if (version >= 14 && info.majorVersion >= 2) {
        chunk.Bytes(info.beforeGameSpeed.data(), info.beforeGameSpeed.size());
        chunk.F32(info.gameSpeed);
    }
    chunk.Align(4);
}

void DataFileWriter::WriteOptions(const OptionsInfo& options) {
    ChunkBuilder& chunk = NewChunk("OPTN");
    // The layout follows options.form, not the format version. Both forms stop just before the
    // constants' count, which is why the code after the branch is shared.
    if (options.form == OptionsInfo::Form::Current)
        WriteOptionsCurrent(chunk, options);
    else
        WriteOptionsOld(chunk, options);
    chunk.U32(static_cast<uint32_t>(options.constants.size()));
    for (const OptionConstant& constant : options.constants) {
        chunk.TextRef(constant.name);
        chunk.TextRef(constant.value);
    }
}

void DataFileWriter::WriteLanguages(const LanguageTable& table) {
    // Checked before the chunk is started. The file stores a single entry count for all languages,
    // so a language with one text too few or too many would shift everything read after it.
    for (const Language& language : table.languages)
        if (language.entries.size() != table.entryNames.size())
            throw std::invalid_argument("datafile: a language needs one text per entry name");
    ChunkBuilder& chunk = NewChunk("LANG");
    chunk.U32(table.header);
    chunk.U32(static_cast<uint32_t>(table.languages.size()));
    chunk.U32(static_cast<uint32_t>(table.entryNames.size()));
    for (const Text& name : table.entryNames) chunk.TextRef(name);
    for (const Language& language : table.languages) {
        chunk.TextRef(language.name);
        chunk.TextRef(language.region);
        // Texts are matched to names by position alone: text k belongs to entryNames[k].
        for (const Text& text : language.entries) chunk.TextRef(text);
    }
}

void DataFileWriter::WriteFeatures(const std::vector<Text>& names) {
    ChunkBuilder& chunk = NewChunk("FEAT");
    // The string references follow the count directly, with no offset table between them.
    chunk.U32(static_cast<uint32_t>(names.size()));
    for (const Text& name : names) chunk.TextRef(name);
}

}  // namespace datafile
