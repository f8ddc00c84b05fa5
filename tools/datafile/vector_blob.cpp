// Writes vector sprite blobs word by word.
#include "tools/datafile/vector_blob.h"

#include <cstring>

namespace datafile {
namespace {

// Grows a little-endian byte buffer. Each write adds whole 4-byte words, so the buffer's length is
// a multiple of four between calls.
class Words {
public:
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    // Pads with zeros to the next word: 5 bytes take 8. Callers write the unpadded length
    // themselves, so a reader has to round it up to find the next field.
    void Bytes(const std::vector<uint8_t>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        while (m_bytes.size() % 4 != 0) m_bytes.push_back(0);
    }
    // Extends the two given rows with 0, 0, 1 to a 3 x 3 matrix, nine floats row by row.
    void Matrix(const float m[6]) {
        for (int i = 0; i < 6; ++i) F32(m[i]);
        F32(0);
        F32(0);
        F32(1);
    }
    // Moves the buffer out, so it belongs at the end of writing.
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
};

// The type word decides what follows; a type other than 1, 2 or 3 ends after that word.
void WriteFill(Words& w, const VectorBlobFill& f, int32_t version) {
    w.I32(f.type);
    if (f.type == 1) {
        w.U32(f.colour);
    } else if (f.type == 2) {
        w.I32(f.gradientKind);
        if (version >= 8) w.I32(f.entryIndex);
        w.Matrix(f.matrix);
        w.U32(static_cast<uint32_t>(f.stops.size()));
        for (const auto& s : f.stops) {
            w.U32(s.first);
            w.U32(s.second);
        }
    } else if (f.type == 3) {
        w.I32(f.mode);
        w.I32(f.bitmapId);
        w.Matrix(f.matrix);
    }
}

// Puts all counts ahead of all arrays. Counts are in elements, not stored numbers: a quad with 8
// floats and 6 indices gives 4 vertices and 2 triangles.
void WriteMesh(Words& w, const VectorBlobMesh& m, int32_t version) {
    w.U32(0);
    w.I32(m.fillStyle);
    w.I32(m.lineStyle);
    w.U32(static_cast<uint32_t>(m.fill.vertices.size() / 2));
    w.U32(0);
    w.U32(static_cast<uint32_t>(m.fill.triangles.size() / 3));
    w.U32(static_cast<uint32_t>(m.line.vertices.size() / 2));
    w.U32(static_cast<uint32_t>(m.line.triangles.size() / 3));
    // These version tests must agree with those around the arrays below, or the counts would
    // announce data that is absent. Version 5 has fringe data for the fill only, version 6 and
    // later for the line too.
    if (version >= 5) {
        w.U32(static_cast<uint32_t>(m.fill.edges.size() / 2));
        w.U32(static_cast<uint32_t>(m.fill.offsets.size() / 2));
    }
    if (version >= 6) {
        w.U32(static_cast<uint32_t>(m.line.edges.size() / 2));
        w.U32(static_cast<uint32_t>(m.line.offsets.size() / 2));
    }
    for (float v : m.fill.vertices) w.F32(v);
    // Indices are 16-bit in memory but take a full word each in the blob.
    for (uint16_t i : m.fill.triangles) w.U32(i);
    for (float v : m.line.vertices) w.F32(v);
    for (uint16_t i : m.line.triangles) w.U32(i);
    if (version >= 5) {
        for (uint16_t i : m.fill.edges) w.U32(i);
        for (float v : m.fill.offsets) w.F32(v);
    }
    if (version >= 6) {
        for (uint16_t i : m.line.edges) w.U32(i);
        for (float v : m.line.offsets) w.F32(v);
    }
}

}  // namespace

std::vector<uint8_t> WriteVectorBlob(const VectorBlob& blob) {
    Words w;
    const uint32_t tables = static_cast<uint32_t>(blob.jpegTables.size());
    // Version 4 starts with the bare table size. Other versions set the top bit as a mark and add
    // a version word, so version 7 without tables starts 0x80000000, 7. The size itself must
    // therefore stay below 2^31.
    if (blob.version == 4) {
        w.U32(tables);
    } else {
        w.U32(tables | 0x80000000u);
        w.I32(blob.version);
    }
    if (tables > 0) w.Bytes(blob.jpegTables);
    w.U32(static_cast<uint32_t>(blob.entries.size()));
    for (const VectorBlobEntry& e : blob.entries) {
        w.I32(e.kind);
        w.I32(e.id);
        if (e.kind == 1) {
            for (int i = 0; i < 4; ++i) w.U32(0);
            w.U32(static_cast<uint32_t>(e.subshapes.size()));
            for (const VectorBlobSubshape& s : e.subshapes) {
                w.U32(static_cast<uint32_t>(s.fills.size()));
                w.U32(static_cast<uint32_t>(s.lineColours.size()));
                w.U32(static_cast<uint32_t>(s.meshes.size()));
                for (const VectorBlobFill& f : s.fills) WriteFill(w, f, blob.version);
                for (uint32_t c : s.lineColours) w.U32(c);
                for (const VectorBlobMesh& m : s.meshes) WriteMesh(w, m, blob.version);
            }
        } else if (e.kind == 2) {
            w.I32(e.format);
            w.I32(e.width);
            w.I32(e.height);
            // From version 8 a bitmap names a texture-page entry in place of carrying its bytes.
            if (blob.version >= 8) {
                w.I32(e.entryIndex);
            } else {
                w.U32(static_cast<uint32_t>(e.part1.size()));
                w.U32(static_cast<uint32_t>(e.part2.size()));
                w.U32(static_cast<uint32_t>(e.part3.size()));
                // Joined first so that padding comes only after the last part: parts of 3, 2 and 5
                // bytes take 12 bytes, where padding each would take 16 and shift the later parts.
                std::vector<uint8_t> all = e.part1;
                all.insert(all.end(), e.part2.begin(), e.part2.end());
                all.insert(all.end(), e.part3.begin(), e.part3.end());
                w.Bytes(all);
            }
        }
    }
    w.U32(0);
    w.U32(static_cast<uint32_t>(blob.frames.size()));
    // Pixels to twentieths, in the order left, right, top, bottom: 32 pixels become 640.
    w.F32(blob.left * 20);
    w.F32(blob.right * 20);
    w.F32(blob.top * 20);
    w.F32(blob.bottom * 20);
    // Only the count goes here; the mask streams come after all frames.
    w.U32(static_cast<uint32_t>(blob.masks.size()));
    w.I32(blob.maskWidth);
    w.I32(blob.maskHeight);
    for (const VectorBlobFrame& f : blob.frames) {
        w.U32(static_cast<uint32_t>(f.placed.size()));
        w.F32(f.left * 20);
        w.F32(f.right * 20);
        w.F32(f.top * 20);
        w.F32(f.bottom * 20);
        for (const VectorBlobPlaced& p : f.placed) {
            w.I32(p.visible);
            w.I32(p.shape);
            w.I32(p.depth);
            w.I32(p.clipDepth);
            // Colour words run blue, green, red, alpha.
            w.I32(p.multiply[2]);
            w.I32(p.multiply[1]);
            w.I32(p.multiply[0]);
            w.I32(p.multiply[3]);
            w.I32(p.add[2]);
            w.I32(p.add[1]);
            w.I32(p.add[0]);
            w.I32(p.add[3]);
            w.F32(p.left * 20);
            w.F32(p.right * 20);
            w.F32(p.top * 20);
            w.F32(p.bottom * 20);
            // Written unscaled, unlike the bounds above, since its values are already in
            // twentieths.
            w.Matrix(p.matrix);
        }
    }
    for (const std::vector<uint8_t>& m : blob.masks) {
        w.U32(static_cast<uint32_t>(m.size()));
        w.Bytes(m);
    }
    return w.Take();
}

// Runs carry on across row ends and no row marks are stored, so the rows "..##" and "#..." give 01
// 82 02. The row width has to come from the blob's mask size.
std::vector<uint8_t> VectorMaskFromRows(const std::vector<std::string>& rows) {
    std::vector<uint8_t> out;
    bool value = false;
    int run = 0;
    auto flush = [&] {
        // Bit 7 is the value and the low seven bits the length less one. An empty run writes
        // nothing, so empty input gives an empty stream.
        if (run > 0) out.push_back(static_cast<uint8_t>((value ? 0x80 : 0) | (run - 1)));
        run = 0;
    };
    for (const std::string& row : rows) {
        for (char c : row) {
            const bool set = c != '.' && c != ' ';
            // A byte holds at most 128 pixels, so 200 set pixels become FF C7.
            if (run > 0 && (set != value || run == 128)) flush();
            value = set;
            ++run;
        }
    }
    flush();
    return out;
}

}  // namespace datafile
