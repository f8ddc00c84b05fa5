// Encoders of RAW, "fioq" and "2zoq" image blobs and the EMBI chunk writer.
#include "tools/datafile/texture_images.h"

#include <bzlib.h>

#include <cstring>
#include <stdexcept>

#include "tools/datafile/chunk_builder.h"

namespace datafile {

namespace {

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool Within(int value, int low, int high) { return value >= low && value <= high; }

// Difference of two channel bytes as a signed value in -128..127.
int Delta(uint8_t now, uint8_t before) { return static_cast<int8_t>(static_cast<uint8_t>(now - before)); }

// Writes the pending run and leaves run at zero. Runs of 1 to 32 take one byte, 0x40 to 0x5F; a
// run of 32 gives 0x5F. Longer ones store run - 33 in 13 bits behind the 011 prefix, so one code
// covers at most 8224 pixels and the loop repeats for the rest. A run of 300 gives n = 267,
// written as 61 0B.
void FlushRun(std::vector<uint8_t>& out, uint32_t& run) {
    while (run > 0) {
        if (run <= 32) {
            out.push_back(static_cast<uint8_t>(0x40 | (run - 1)));
            run = 0;
        } else {
            const uint32_t n = run - 33 > 31 * 256 + 255 ? 31 * 256 + 255 : run - 33;
            out.push_back(static_cast<uint8_t>(0x60 | (n >> 8)));
            out.push_back(static_cast<uint8_t>(n & 0xFF));
            run -= n + 33;
        }
    }
}

// Codes each pixel in the first form that fits: run, index, then differences of one, two or three
// bytes, then changed channels. The ranges of the first byte do not overlap, so it alone tells the
// form. Needs pixelCount * 4 bytes in rgba, which EncodeFioqImage checks beforehand.
std::vector<uint8_t> FioqStream(uint32_t pixelCount, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    // Starting state is opaque black, so an image that begins with opaque black begins with a run.
    uint8_t px[4] = {0, 0, 0, 255};
    uint32_t index[64] = {};
    uint32_t run = 0;
    for (uint32_t i = 0; i < pixelCount; ++i) {
        const uint8_t* p = &rgba[static_cast<size_t>(i) * 4];
        if (std::memcmp(p, px, 4) == 0) {
            ++run;
            continue;
        }
        // The waiting run must go out before any byte of this pixel, or the pixels would decode
        // out of order.
        FlushRun(out, run);
        uint32_t word;
        std::memcpy(&word, p, 4);
        const int hash = (p[0] ^ p[1] ^ p[2] ^ p[3]) & 63;
        // Slots start as zero, so a transparent black pixel (hash 0) can match before any pixel
        // was stored.
        if (index[hash] == word) {
            out.push_back(static_cast<uint8_t>(hash));
            std::memcpy(px, p, 4);
            continue;
        }
        const int dr = Delta(p[0], px[0]), dg = Delta(p[1], px[1]), db = Delta(p[2], px[2]), da = Delta(p[3], px[3]);
        if (da == 0 && Within(dr, -2, 1) && Within(dg, -2, 1) && Within(db, -2, 1)) {
            // Two bits a channel in two's complement: differences 1, -2, 0 give 0x80 | 0x10 | 0x08
            // = 0x98.
            out.push_back(static_cast<uint8_t>(0x80 | (dr & 3) << 4 | (dg & 3) << 2 | (db & 3)));
        } else if (da == 0 && Within(dr, -16, 15) && Within(dg, -8, 7) && Within(db, -8, 7)) {
            out.push_back(static_cast<uint8_t>(0xC0 | (dr & 31)));
            out.push_back(static_cast<uint8_t>((dg & 15) << 4 | (db & 15)));
        } else if (Within(dr, -16, 15) && Within(dg, -16, 15) && Within(db, -16, 15) && Within(da, -16, 15)) {
            // A 4-bit prefix and four 5-bit differences fill exactly 24 bits, sent high byte
            // first, unlike the little-endian header fields.
            const uint32_t v = 0xE00000u | static_cast<uint32_t>(dr & 31) << 15 | static_cast<uint32_t>(dg & 31) << 10 |
                               static_cast<uint32_t>(db & 31) << 5 | static_cast<uint32_t>(da & 31);
            out.push_back(static_cast<uint8_t>(v >> 16));
            out.push_back(static_cast<uint8_t>(v >> 8));
            out.push_back(static_cast<uint8_t>(v));
        } else {
            // Mask bits 8, 4, 2, 1 stand for R, G, B, A, and the bytes that follow are the new
            // values, not differences. If only red and alpha changed, the code is F9, red, alpha.
            // The mask is never zero here because equal pixels went to the run.
            uint8_t mask = 0;
            for (int c = 0; c < 4; ++c) {
                if (p[c] != px[c]) mask |= static_cast<uint8_t>(8 >> c);
            }
            out.push_back(static_cast<uint8_t>(0xF0 | mask));
            for (int c = 0; c < 4; ++c) {
                if ((mask & (8 >> c)) != 0) out.push_back(p[c]);
            }
        }
        std::memcpy(px, p, 4);
        index[hash] = word;
    }
    // A run that reaches the last pixel has no later pixel to flush it.
    FlushRun(out, run);
    return out;
}

void CheckSize(uint32_t width, uint32_t height, size_t bytes, uint32_t bpp) {
    if (bytes != static_cast<size_t>(width) * height * bpp) throw std::invalid_argument("pixel block does not match the size");
}

}  // namespace

std::vector<uint8_t> EncodeRawImage(uint32_t width, uint32_t height, const std::vector<uint8_t>& pixels, bool rgba4) {
    CheckSize(width, height, pixels.size(), rgba4 ? 2 : 4);
    std::vector<uint8_t> out = {'R', 'A', 'W', ' '};
    PutU32(out, width);
    PutU32(out, height);
    PutU32(out, rgba4 ? 1 : 0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

std::vector<uint8_t> EncodeFioqImage(uint16_t width, uint16_t height, const std::vector<uint8_t>& rgba) {
    CheckSize(width, height, rgba.size(), 4);
    // The cast keeps the product out of signed int, which 65535 * 65535 would overflow; it still
    // fits in uint32.
    const std::vector<uint8_t> stream = FioqStream(static_cast<uint32_t>(width) * height, rgba);
    std::vector<uint8_t> out = {'f', 'i', 'o', 'q'};
    PutU16(out, width);
    PutU16(out, height);
    PutU32(out, static_cast<uint32_t>(stream.size()));
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

std::vector<uint8_t> EncodePackedFioqImage(uint16_t width, uint16_t height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> inner = EncodeFioqImage(width, height, rgba);
    // Room for bzip2's worst case, one percent plus 600 bytes, with some to spare for the
    // rounded-down division.
    std::vector<uint8_t> packed(inner.size() + inner.size() / 100 + 700);
    // Capacity on the way in; the call replaces it with the packed size.
    unsigned int length = static_cast<unsigned int>(packed.size());
    if (BZ2_bzBuffToBuffCompress(reinterpret_cast<char*>(packed.data()), &length, reinterpret_cast<char*>(inner.data()),
                                 static_cast<unsigned int>(inner.size()), 9, 0, 0) != BZ_OK) {
        throw std::runtime_error("bzip2 compression failed");
    }
    std::vector<uint8_t> out = {'2', 'z', 'o', 'q'};
    PutU16(out, width);
    PutU16(out, height);
    // Size of the unpacked "fioq" image including its own 12-byte header, not of the bzip2 data
    // that follows.
    PutU32(out, static_cast<uint32_t>(inner.size()));
    out.insert(out.end(), packed.begin(), packed.begin() + length);
    return out;
}

void WriteEmbeddedImages(DataFileWriter& writer, const std::vector<EmbeddedImageRecord>& images) {
    ChunkBuilder& chunk = writer.BeginChunk("EMBI");
    chunk.U32(1);
    chunk.U32(static_cast<uint32_t>(images.size()));
    // Only references are written here; the labels in entry are bound elsewhere.
    for (const EmbeddedImageRecord& image : images) {
        chunk.StringRef(image.name);
        chunk.OffsetOf(image.entry);
    }
}

}  // namespace datafile
