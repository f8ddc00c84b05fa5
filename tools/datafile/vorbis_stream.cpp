// The Vorbis stream writer for synthetic sound (see vorbis_stream.h).
#include "tools/datafile/vorbis_stream.h"

#include <ogg/ogg.h>

#include <functional>

namespace datafile {
namespace {


// Writes `bits` of `value` into the packer.
void Put(oggpack_buffer* b, uint32_t value, int bits) { oggpack_write(b, value, bits); }

std::vector<uint8_t> PacketBytes(oggpack_buffer* b) {
    return std::vector<uint8_t>(oggpack_get_buffer(b), oggpack_get_buffer(b) + oggpack_bytes(b));
}

void PutHeaderStart(oggpack_buffer* b, int type) {
    Put(b, uint32_t(type), 8);
    for (const char c : {'v', 'o', 'r', 'b', 'i', 's'}) Put(b, uint8_t(c), 8);
}

// A Vorbis float: mantissa * 2^(exponent - 788).
uint32_t VorbisFloat(int32_t mantissa, int32_t exponent) {
    const uint32_t sign = mantissa < 0 ? 0x80000000u : 0;
    return sign | (uint32_t(exponent) << 21) | uint32_t(mantissa < 0 ? -mantissa : mantissa);
}

std::vector<uint8_t> Identification(uint32_t rate) {
    oggpack_buffer b;
    oggpack_writeinit(&b);
    PutHeaderStart(&b, 1);
    Put(&b, 0, 32);     // version
    Put(&b, 1, 8);      // channels
    Put(&b, rate, 32);  // sample rate
    Put(&b, 0, 32);
    Put(&b, 0, 32);
    Put(&b, 0, 32);
    Put(&b, 8, 4);  // short blocks of 256
    Put(&b, 8, 4);  // long blocks of 256
    Put(&b, 1, 1);  // framing
    std::vector<uint8_t> out = PacketBytes(&b);
    oggpack_writeclear(&b);
    return out;
}

std::vector<uint8_t> Comment() {
    oggpack_buffer b;
    oggpack_writeinit(&b);
    PutHeaderStart(&b, 3);
    const char vendor[] = "vantor tests";
    Put(&b, sizeof vendor - 1, 32);
    for (size_t i = 0; i + 1 < sizeof vendor; ++i) Put(&b, uint8_t(vendor[i]), 8);
    Put(&b, 0, 32);  // no comments
    Put(&b, 1, 1);
    std::vector<uint8_t> out = PacketBytes(&b);
    oggpack_writeclear(&b);
    return out;
}

// Two codebooks (the residue's classes, 2 entries of 1 bit; the residue's
// values -2..1, 4 entries of 2 bits), a floor 1 with its two end posts only,
// a type 1 residue over the whole spectrum in partitions of 32, one mapping
// and one mode.
std::vector<uint8_t> Setup() {
    oggpack_buffer b;
    oggpack_writeinit(&b);
    PutHeaderStart(&b, 5);
    Put(&b, 1, 8);  // two codebooks
    // Book 0: classes.
    Put(&b, 0x564342, 24);
    Put(&b, 1, 16);  // dimensions
    Put(&b, 2, 24);  // entries
    Put(&b, 0, 1);   // not ordered
    Put(&b, 0, 1);   // not sparse
    Put(&b, 0, 5);   // length 1
    Put(&b, 0, 5);
    Put(&b, 0, 4);  // no lookup
    // Book 1: values.
    Put(&b, 0x564342, 24);
    Put(&b, 1, 16);
    Put(&b, 4, 24);
    Put(&b, 0, 1);
    Put(&b, 0, 1);
    for (int i = 0; i < 4; ++i) Put(&b, 1, 5);  // length 2
    Put(&b, 1, 4);                                // lookup type 1
    Put(&b, VorbisFloat(-2, 788), 32);            // minimum -2
    Put(&b, VorbisFloat(1, 788), 32);             // delta 1
    Put(&b, 1, 4);                                // 2-bit multiplicands
    Put(&b, 0, 1);                                // not cumulative
    for (uint32_t v = 0; v < 4; ++v) Put(&b, v, 2);
    // Time domain transforms: one placeholder.
    Put(&b, 0, 6);
    Put(&b, 0, 16);
    // Floors: one floor 1 without partitions.
    Put(&b, 0, 6);
    Put(&b, 1, 16);
    Put(&b, 0, 5);  // partitions
    Put(&b, 1, 2);  // multiplier 2
    Put(&b, 7, 4);  // range bits: the last post at 128
    // Residues: one type 1.
    Put(&b, 0, 6);
    Put(&b, 1, 16);
    Put(&b, 0, 24);    // begin
    Put(&b, 128, 24);  // end
    Put(&b, 31, 24);   // partitions of 32
    Put(&b, 1, 6);     // two classes
    Put(&b, 0, 8);     // class book
    Put(&b, 0, 3);     // class 0: no pass
    Put(&b, 0, 1);
    Put(&b, 1, 3);  // class 1: pass 0
    Put(&b, 0, 1);
    Put(&b, 1, 8);  // its book
    // Mappings: one, one submap, no coupling.
    Put(&b, 0, 6);
    Put(&b, 0, 16);
    Put(&b, 0, 1);
    Put(&b, 0, 1);
    Put(&b, 0, 2);
    Put(&b, 0, 8);  // time placeholder
    Put(&b, 0, 8);  // floor 0
    Put(&b, 0, 8);  // residue 0
    // Modes: one short-block mode.
    Put(&b, 0, 6);
    Put(&b, 0, 1);
    Put(&b, 0, 16);
    Put(&b, 0, 16);
    Put(&b, 0, 8);
    Put(&b, 1, 1);  // framing
    std::vector<uint8_t> out = PacketBytes(&b);
    oggpack_writeclear(&b);
    return out;
}

// Book 1's entry of each residue value -2..1, as packed (its 2-bit
// codeword bit-reversed): entries 0..3 have codewords 00, 01, 10, 11.
uint32_t PackedValue(int32_t value) {
    static const uint32_t kPacked[4] = {0, 2, 1, 3};
    return kPacked[value + 2];
}

// One audio packet: the floor's two posts and a value for each of the 128
// spectral lines: each partition of 32 lines gives its class (1, code "1")
// and then its values.
std::vector<uint8_t> AudioPacket(uint32_t post0, uint32_t post1, const int32_t values[128]) {
    oggpack_buffer b;
    oggpack_writeinit(&b);
    Put(&b, 0, 1);  // audio
    Put(&b, 1, 1);  // floor in use
    Put(&b, post0 & 127, 7);
    Put(&b, post1 & 127, 7);
    for (int p = 0; p < 4; ++p) {
        Put(&b, 1, 1);  // the partition's class, then its 32 values
        for (int i = 0; i < 32; ++i) Put(&b, PackedValue(values[32 * p + i]), 2);
    }
    std::vector<uint8_t> out = PacketBytes(&b);
    oggpack_writeclear(&b);
    return out;
}

// A stream of the audio packets `packet(i, posts, values)` gives for i in
// 0 .. packets - 1.
using PacketFill = std::function<void(int32_t index, uint32_t posts[2], int32_t values[128])>;
std::vector<uint8_t> Stream(int32_t packets, uint32_t rate, const PacketFill& fill) {
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);
    std::vector<uint8_t> out;
    auto drain = [&](bool flush) {
        ogg_page page;
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            out.insert(out.end(), page.header, page.header + page.header_len);
            out.insert(out.end(), page.body, page.body + page.body_len);
        }
    };
    auto add = [&](std::vector<uint8_t> bytes, int64_t granule, bool bos, bool eos, int64_t number) {
        ogg_packet packet{};
        packet.packet = bytes.data();
        packet.bytes = long(bytes.size());
        packet.b_o_s = bos ? 1 : 0;
        packet.e_o_s = eos ? 1 : 0;
        packet.granulepos = granule;
        packet.packetno = number;
        ogg_stream_packetin(&stream, &packet);
    };
    add(Identification(rate), 0, true, false, 0);
    drain(true);
    add(Comment(), 0, false, false, 1);
    add(Setup(), 0, false, false, 2);
    drain(true);
    for (int32_t i = 0; i < packets; ++i) {
        uint32_t posts[2] = {0, 0};
        int32_t values[128] = {};
        fill(i, posts, values);
        add(AudioPacket(posts[0], posts[1], values), int64_t(i) * 128, false, i + 1 == packets, 3 + i);
        drain(false);
    }
    drain(true);
    ogg_stream_clear(&stream);
    return out;
}

}  // namespace

std::vector<uint8_t> VorbisNoiseStream(int32_t packets, uint32_t rate, uint32_t seed) {
    return Stream(packets, rate, [&seed](int32_t, uint32_t posts[2], int32_t values[128]) {
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 16;
        };
        posts[0] = 90 + next() % 20;
        posts[1] = 90 + next() % 20;
        for (int i = 0; i < 128; ++i) values[i] = int32_t(next() & 3) - 2;
    });
}

std::vector<uint8_t> VorbisToneStream(const std::vector<VorbisNote>& notes, uint32_t rate) {
    std::vector<const VorbisNote*> perPacket;
    for (const VorbisNote& note : notes) {
        for (int32_t i = 0; i < note.packets; ++i) perPacket.push_back(&note);
    }
    return Stream(int32_t(perPacket.size()), rate,
                  [&perPacket](int32_t index, uint32_t posts[2], int32_t values[128]) {
                      const VorbisNote& note = *perPacket[size_t(index)];
                      posts[0] = posts[1] = uint32_t(note.level);
                      if (note.line >= 0 && note.line < 128) values[note.line] = 1;
                  });
}

}  // namespace datafile
