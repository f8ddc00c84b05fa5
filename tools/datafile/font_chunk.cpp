// Writer of the font chunk (FONT).
#include "tools/datafile/datafile.h"

namespace datafile {

// Writes a slot table of fonts, then for each filled slot a header, a glyph offset table and the
// glyphs. Labels for all fonts and glyphs are made first, because every table is written before
// the things it points at. Format version 17 decides both how the size is stored and whether four
// extra metric words follow the scales.
void WriteFonts(DataFileWriter& writer, const std::vector<std::optional<FontEntry>>& fonts) {
    ChunkBuilder& chunk = writer.BeginChunk("FONT");
    const bool current = writer.FormatVersion() >= 17;
    std::vector<Label> entries;
    std::vector<std::vector<Label>> glyphs;
    for (const auto& font : fonts) {
        // Empty slots get a label too, so entries[i] and glyphs[i] can be indexed by slot. Such a
        // label is neither referenced nor bound.
        entries.push_back(writer.NewLabel());
        glyphs.emplace_back();
        if (font) {
            for (size_t i = 0; i < font->glyphs.size(); ++i) glyphs.back().push_back(writer.NewLabel());
        }
    }
    chunk.U32(static_cast<uint32_t>(fonts.size()));
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i]) {
            chunk.OffsetOf(entries[i]);
        } else {
            chunk.U32(0);
        }
    }
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (!fonts[i]) continue;
        const FontEntry& f = *fonts[i];
        chunk.Bind(entries[i]);
        chunk.TextRef(f.name);
        chunk.TextRef(f.faceName);
        if (current) {
            chunk.F32(f.size);
        } else {
            // The older layout stores a whole number, so the fraction is dropped: 12.5 becomes 12.
            chunk.I32(static_cast<int32_t>(f.size));
        }
        chunk.U32(f.bold ? 1 : 0);
        chunk.U32(f.italic ? 1 : 0);
        // The first character sits in the low bits, the charset from bit 16 and antiAlias plus one
        // from bit 24. First 32, charset 1 and antiAlias 2 give 0x03010020. A negative antiAlias
        // adds nothing, which keeps it distinct from 0, stored as 1.
        uint32_t packed = f.first | static_cast<uint32_t>(f.charset) << 16;
        if (f.antiAlias >= 0) packed |= static_cast<uint32_t>(f.antiAlias + 1) << 24;
        chunk.U32(packed);
        chunk.U32(f.last);
        if (f.pageEntry) {
            chunk.OffsetOf(*f.pageEntry);
        } else {
            chunk.U32(0);
        }
        chunk.F32(f.xscale);
        chunk.F32(f.yscale);
        if (current) {
            chunk.I32(f.ascenderOffset);
            chunk.I32(f.ascender);
            chunk.I32(f.sdfSpread);
            chunk.I32(f.lineHeight);
        }
        chunk.U32(static_cast<uint32_t>(f.glyphs.size()));
        for (const Label& glyph : glyphs[i]) chunk.OffsetOf(glyph);
        for (size_t g = 0; g < f.glyphs.size(); ++g) {
            const FontGlyphRecord& r = f.glyphs[g];
            chunk.Bind(glyphs[i][g]);
            chunk.U16(r.ch);
            // The cast keeps the 16 bits of a negative value: -1 is stored as 0xFFFF.
            for (int16_t v : {r.x, r.y, r.w, r.h, r.shift, r.offset}) chunk.U16(static_cast<uint16_t>(v));
            chunk.U16(static_cast<uint16_t>(r.kerning.size()));
            for (const auto& [ch, amount] : r.kerning) {
                chunk.U16(static_cast<uint16_t>(ch));
                chunk.U16(static_cast<uint16_t>(amount));
            }
        }
    }
    chunk.Align(4);
}

}  // namespace datafile
