// The packet reader: packets split across reads, several in one read,
// malformed and oversized headers, raw streams, the handshake reply, and the
// unit of a datagram.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/packet_framing.h"

namespace {

std::string Framed(const std::string& payload) {
    std::vector<uint8_t> out;
    Packet_Frame(&out, payload.data(), payload.size());
    return std::string(out.begin(), out.end());
}

// Builds a bare 12-byte header, so a case can announce a payload size without supplying the bytes.
// The explicit length matters: a header can contain zero bytes, at which a plain C string would
// end.
std::string Header(uint32_t magic, uint32_t second, uint32_t third) {
    uint8_t h[12];
    Packet_WriteU32(h, magic);
    Packet_WriteU32(h + 4, second);
    Packet_WriteU32(h + 8, third);
    return std::string(reinterpret_cast<char*>(h), 12);
}

// Feeds the reads one after the other and collects every unit.
std::vector<std::string> Units(const std::vector<std::string>& reads, const PacketRules& rules, bool* malformed,
                               CPacketStream* stream) {
    std::vector<std::string> units;
    *malformed = false;
    // Bytes left over from one read stay in the stream for the next. Each unit is copied before
    // Next is called again, and bad starts false for each read while malformed keeps the first
    // true.
    for (const std::string& read : reads) {
        stream->Append(reinterpret_cast<const uint8_t*>(read.data()), read.size());
        const uint8_t* unit = nullptr;
        size_t size = 0;
        bool bad = false;
        while (stream->Next(rules, &unit, &size, &bad)) units.emplace_back(reinterpret_cast<const char*>(unit), size);
        *malformed |= bad;
    }
    return units;
}

TEST(PacketFramingTest, StreamUnits) {
    const std::string big(1000, 'p');
    const std::string framed = Framed(big);
    struct Case {
        const char* name;
        std::vector<std::string> reads;
        PacketRules rules;
        std::vector<std::string> units;
        bool malformed;
        size_t held;
    };
    // The reply case feeds 10 + 10 bytes: the unit takes 16, all ten r and six s, and 4 stay held.
    // In a debugger header the third field counts the header too, so 16 is 12 plus "abcd", and 3
    // cannot be right. Ordinary packets yield only their payload, debugger packets come out with
    // the header.
    const Case cases[] = {
        {"three reads make one packet",
         {framed.substr(0, 5), framed.substr(5, 500), framed.substr(505)},
         {},
         {big},
         false,
         0},
        {"two packets in one read", {Framed("one") + Framed("two")}, {}, {"one", "two"}, false, 0},
        {"a packet and the start of the next", {Framed("one") + Framed("two").substr(0, 14)}, {}, {"one"}, false, 14},
        {"no magic drops the read", {std::string(20, 'x')}, {}, {}, true, 0},
        {"a payload beyond the limit is malformed", {Header(kPacketMagic, 12, 0xFFFFFFF0u)}, {}, {}, true, 0},
        {"a debugger packet shorter than its header is malformed", {Header(kDebugPacketMagic, 44, 3)}, {}, {}, true, 0},
        {"a debugger packet is kept whole", {Header(kDebugPacketMagic, 44, 16) + "abcd"}, {},
         {Header(kDebugPacketMagic, 44, 16) + "abcd"}, false, 0},
        {"a raw stream yields every read", {"abc", "de"}, {true, true, false}, {"abc", "de"}, false, 0},
        {"the handshake reply is 16 bytes", {std::string(10, 'r'), std::string(10, 's')}, {true, false, true},
         {std::string(10, 'r') + std::string(6, 's')}, false, 4},
        {"an empty payload", {Framed("")}, {}, {""}, false, 0},
    };
    for (const Case& c : cases) {
        // A new stream for each case keeps held bytes, such as the 14 of the cut packet, from
        // running into the next case.
        CPacketStream stream;
        bool malformed = false;
        EXPECT_EQ(Units(c.reads, c.rules, &malformed, &stream), c.units) << c.name;
        EXPECT_EQ(malformed, c.malformed) << c.name;
        EXPECT_EQ(stream.Pending(), c.held) << c.name;
    }
}

TEST(PacketFramingTest, DatagramUnits) {
    struct Case {
        std::string datagram;
        std::string unit;
    };
    // Only a complete packet is unwrapped, and bytes after it are dropped. A cut packet, a missing
    // magic or an impossible size leaves the datagram whole. The size 0xFFFFFFFF matters because
    // adding the 12 header bytes in 32 bits would wrap to 11, which a 12-byte datagram would seem
    // to satisfy.
    const Case cases[] = {
        {"short", "short"},
        {Framed("payload"), "payload"},
        {Framed("payload") + "tail", "payload"},
        {Framed("payload").substr(0, 15), Framed("payload").substr(0, 15)},
        {Header(kPacketMagic, 12, 0xFFFFFFFFu), Header(kPacketMagic, 12, 0xFFFFFFFFu)},
        {std::string(30, 'z'), std::string(30, 'z')},
    };
    for (const Case& c : cases) {
        const uint8_t* unit = nullptr;
        size_t size = 0;
        Packet_DatagramUnit(reinterpret_cast<const uint8_t*>(c.datagram.data()), c.datagram.size(), &unit, &size);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(unit), size), c.unit);
    }
}

}  // namespace
